/*
 * Tests how port list entries map to the PuertoSerie setting, which stores the port number minus
 * one. PortNumberOfEntry reads the number from an entry, and ChoosePortEntry picks the entry for a
 * stored value or falls back to the first. SelectConfiguredPort and StorePortOfEntry change the
 * setting and save Config.ini at once.
 */
#include "settings/port_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/temp_dir.h"

namespace {

using settings::ChoosePortEntry;
using settings::PortNumberOfEntry;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(PortChoice, EntryNamesThePortOfItsFourthToSixthCharacters) {
  // Only the three characters after COM are read as the number, and a zero or a non-digit there
  // yields no port.
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"COM1", 1},
      {"COM12", 12},
      {"COM12 (ttyS11)", 12},
      {"COM5 (ttyS4, FTDI adapter)", 5},
      {"COM256", 256},
      {"COM1234", 123},  // only three characters count
      {"COM", std::nullopt},
      {"", std::nullopt},
      {"Communications Port (COM1)", std::nullopt},
      {"COM0", std::nullopt},
      {"COMx7", std::nullopt},
  };
  for (const auto& [entry, number] : cases) {
    EXPECT_EQ(PortNumberOfEntry(entry), number) << entry;
  }
}

TEST(PortChoice, SelectsTheStoredPortOrFallsBackToTheFirstEntry) {
  const std::vector<std::string> ports = {"COM3 (ttyS2)", "COM12 (ttyS11)", "COM33 (ttyUSB0)"};
  struct Case {
    std::vector<std::string> entries;
    int stored;
    int position;
    std::optional<int> rewritten;
  };
  // When no entry matches, position 0 is chosen and rewritten holds the first entry's number minus
  // one, unless the first entry names no port or the list is empty.
  const Case cases[] = {
      {ports, 11, 1, std::nullopt},  // COM12 is stored as 11
      {ports, 2, 0, std::nullopt},
      {ports, 32, 2, std::nullopt},
      {ports, 4, 0, 2},   // COM5 absent: the first port, COM3, is stored as 2
      {ports, -1, 0, 2},  // no setting at all
      {{}, 4, -1, std::nullopt},
      {{"Bluetooth link", "COM7"}, 6, 1, std::nullopt},
      {{"Bluetooth link", "COM7"}, 1, 0, std::nullopt},  // first entry names no port
  };
  for (const Case& c : cases) {
    const auto choice = ChoosePortEntry(c.entries, c.stored);
    EXPECT_EQ(choice.position, c.position) << "stored " << c.stored;
    EXPECT_EQ(choice.rewritten, c.rewritten) << "stored " << c.stored;
  }
}

constexpr const char* kConfig = "Idiom=1\r\nPuertoSerie=4\r\nBauds=38400\r\n";

TEST(PortChoice, AnAbsentPortRewritesTheSettingOnDisk) {
  TempDir dir;
  WriteFile(dir / "Config.ini", kConfig);
  settings::Settings configuration;
  ASSERT_TRUE(configuration.Load("Config.ini", dir.Path()));

  // Stored 4 means COM5, which is absent, so COM2 at position 0 is chosen and saved as 1.
  EXPECT_EQ(settings::SelectConfiguredPort(configuration, {"COM2 (ttyS1)", "COM9 (ttyS8)"}), 0);
  EXPECT_EQ(ReadFile(dir / "Config.ini"), "Idiom=1\r\nPuertoSerie=1\r\nBauds=38400\r\n");

  // Present now: nothing more is written.
  WriteFile(dir / "Config.ini", "changed by hand\r\n");
  // Stored 1 now matches COM2 at position 1, and the hand-written file survives, so nothing is
  // saved when the stored port is present.
  EXPECT_EQ(settings::SelectConfiguredPort(configuration, {"COM9 (ttyS8)", "COM2 (ttyS1)"}), 1);
  EXPECT_EQ(ReadFile(dir / "Config.ini"), "changed by hand\r\n");
}

TEST(PortChoice, StoringAnEntrySavesAtOnceAndRefusesEntriesWithoutAPort) {
  TempDir dir;
  WriteFile(dir / "Config.ini", kConfig);
  settings::Settings configuration;
  ASSERT_TRUE(configuration.Load("Config.ini", dir.Path()));

  EXPECT_TRUE(settings::StorePortOfEntry(configuration, "COM12 (ttyS11)"));
  EXPECT_EQ(ReadFile(dir / "Config.ini"), "Idiom=1\r\nPuertoSerie=11\r\nBauds=38400\r\n");

  // An entry naming no port is refused and leaves both the value and the file as they were.
  EXPECT_FALSE(settings::StorePortOfEntry(configuration, "Bluetooth link"));
  EXPECT_EQ(configuration.GetInt("PuertoSerie"), 11);
  EXPECT_EQ(ReadFile(dir / "Config.ini"), "Idiom=1\r\nPuertoSerie=11\r\nBauds=38400\r\n");
}

}  // namespace
