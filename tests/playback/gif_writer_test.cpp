#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/recording_surface.h"
#include "qt/gif_writer.h"
#include "support/temp_dir.h"

namespace {

using platform::Colour;

// One picture of a film as a viewer shows it, and how long.
struct ShownPicture {
  std::vector<Colour> pixels;
  int delay;
};

// Decodes a GIF and lays each part over what was shown before.
std::vector<ShownPicture> ReadFilm(const std::filesystem::path& path, int& width, int& height) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  std::vector<ShownPicture> film;
  if (gif == nullptr) return film;
  if (DGifSlurp(gif) == GIF_OK) {
    width = gif->SWidth;
    height = gif->SHeight;
    std::vector<Colour> canvas(static_cast<size_t>(width * height), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const GifImageDesc& desc = image.ImageDesc;
      const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
      for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
          const GifColorType c = map->Colors[image.RasterBits[y * desc.Width + x]];
          canvas[(desc.Top + y) * width + desc.Left + x] =
              platform::MakeColour(c.Red, c.Green, c.Blue);
        }
      }
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      film.push_back({canvas, control.DelayTime});
    }
  }
  DGifCloseFile(gif, &error);
  return film;
}

struct FilmCase {
  const char* name;
  std::vector<uint32_t> times;  // picture k appears at times[k]
  uint32_t end;
  std::vector<int> shownPictures;  // which pictures the film keeps, in order
  std::vector<int> delays;         // hundredths each kept picture stands
};

class GifWriterTest : public ::testing::TestWithParam<FilmCase> {};

// A picture that stands less than about 10 ms is left out; delays follow
// the rounded times, so they always add up to the film's length.
TEST_P(GifWriterTest, KeepsPicturesForAsLongAsTheyStood) {
  const FilmCase& test = GetParam();
  testing_support::TempDir dir;
  const auto path = dir / "film.gif";
  constexpr int kSide = 40;
  std::vector<std::vector<Colour>> pictures;
  {
    qtseam::GifWriter writer(path, kSide, kSide);
    for (size_t k = 0; k < test.times.size(); ++k) {
      platform::RecordingSurface surface(kSide, kSide, 0xFFFFFF);
      // Each picture differs: a square moving right, in its own colour.
      const int left = static_cast<int>(k) * 3;
      surface.FillRectangle(left, 5, left + 10, 30, platform::MakeColour(40 * k, 255, 0));
      std::vector<Colour> pixels;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) pixels.push_back(surface.PixelAt(x, y));
      }
      pictures.push_back(pixels);
      writer.AddPicture(surface, test.times[k]);
    }
    writer.Finish(test.end);
  }
  int width = 0, height = 0;
  const std::vector<ShownPicture> film = ReadFilm(path, width, height);
  EXPECT_EQ(width, kSide);
  EXPECT_EQ(height, kSide);
  ASSERT_EQ(film.size(), test.shownPictures.size());
  for (size_t i = 0; i < film.size(); ++i) {
    EXPECT_EQ(film[i].pixels, pictures[test.shownPictures[i]]) << "picture " << i;
    EXPECT_EQ(film[i].delay, test.delays[i]) << "picture " << i;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "film.gif.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Films, GifWriterTest,
    ::testing::Values(
        FilmCase{"OnePicture", {0}, 1500, {0}, {150}},
        FilmCase{"ShortPictureLeftOut", {0, 3, 1000}, 2000, {1, 2}, {100, 100}},
        FilmCase{
            "SevenMsStepsRoundWithoutDrift", {0, 7, 14, 21, 28}, 35, {0, 2, 3, 4}, {1, 1, 1, 1}},
        FilmCase{"LongStandSplit", {0, 700000}, 700010, {0, 0, 1}, {65535, 4465, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Files beside the film are never touched: a user's own "film.gif.tmp" and
// one planted as a link to another file both stay as they were, and the
// film appears only once finished.
TEST(GifWriterFiles, OnlyTheFilmItselfIsWritten) {
  testing_support::TempDir dir;
  testing_support::TempDir other;
  testing_support::WriteFile(other / "target", "must stay");
  struct Case {
    const char* name;
    bool plantLink;
  };
  for (const Case c : {Case{"anim.gif", false}, Case{"link.gif", true}}) {
    const auto film = dir / c.name;
    const auto beside = dir / (std::string(c.name) + ".tmp");
    if (c.plantLink) {
      std::filesystem::create_symlink(other / "target", beside);
    } else {
      testing_support::WriteFile(beside, "the user's own file");
    }
    {
      qtseam::GifWriter writer(film, 4, 4);
      writer.AddPicture(platform::RecordingSurface(4, 4, 0x00FF00), 0);
      EXPECT_FALSE(std::filesystem::exists(film)) << c.name;
      writer.Finish(100);
    }
    int width = 0, height = 0;
    EXPECT_EQ(ReadFilm(film, width, height).size(), 1u) << c.name;
    EXPECT_EQ(testing_support::ReadFile(beside), c.plantLink ? "must stay" : "the user's own file");
  }
  EXPECT_EQ(testing_support::ReadFile(other / "target"), "must stay");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    ++files;
  }
  EXPECT_EQ(files, 4u) << "two films and the two files beside them, no temporary";
}

TEST(GifWriterFailure, UnwritablePlaceIsAnError) {
  testing_support::TempDir dir;
  EXPECT_THROW(qtseam::GifWriter(dir / "missing" / "film.gif", 10, 10), std::runtime_error);
  EXPECT_THROW(qtseam::GifWriter(dir / "film.gif", 0, 10), std::runtime_error);
}

}  // namespace
