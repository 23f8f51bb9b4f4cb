// The boot-loader protocol on a line in memory: the test plays the boot
// loader's side byte by byte and checks what the loader sends, when it moves
// the modem lines, and how it names the reason of a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "loader_fixture.h"
#include "platform/clock.h"
#include "platform/fake_serial_line.h"
#include "support/temp_dir.h"
#include "transfer/boot_loader.h"
#include "transfer/port_map.h"

namespace {

using platform::FakeSerialLine;
using platform::ModemLine;

// The boot loader's answers, reduced to what the start of a transfer needs:
// "?" is answered with `syncAnswer`; every line is echoed, then answered
// "OK" (synchronisation and crystal lines) or "0" (commands), unless
// `answers` says otherwise for that line (without its CR LF). A line listed
// in `noEcho` gets no echo.
struct ScriptedBootLoader {
  std::string syncAnswer = "Synchronized\r\n";
  std::map<std::string, std::string> answers;
  std::vector<std::string> noEcho;

  void operator()(FakeSerialLine& line, std::string_view written) {
    for (const char c : written) {
      if (pending_.empty() && c == '?') {
        line.Arrive(syncAnswer);
        continue;
      }
      pending_ += c;
      if (c == '\n') Answer(line);
    }
  }

 private:
  void Answer(FakeSerialLine& line) {
    const std::string text = pending_.substr(0, pending_.size() - 2);
    if (std::find(noEcho.begin(), noEcho.end(), text) == noEcho.end()) line.Arrive(pending_);
    if (const auto found = answers.find(text); found != answers.end()) {
      line.Arrive(found->second);
    } else {
      line.Arrive(text == "Synchronized" || text == "12000" ? "OK\r\n" : "0\r\n");
    }
    pending_.clear();
  }

  std::string pending_;
};

class LoaderOnScriptedLine : public ::testing::Test {
 protected:
  LoaderOnScriptedLine() {
    auto line = std::make_unique<FakeSerialLine>(clock_);
    line_ = line.get();
    line_->SetAnswerer(
        [this](FakeSerialLine& self, std::string_view written) { script_(self, written); });
    loader_ = std::make_unique<devicelink::BootLoader>(serial_tests::TestSettings(), ".",
                                                       std::move(line));
  }

  platform::FakeClock clock_{1000};
  platform::ScopedClock scoped_{clock_};
  ScriptedBootLoader script_;
  FakeSerialLine* line_ = nullptr;
  std::unique_ptr<devicelink::BootLoader> loader_;
};

TEST_F(LoaderOnScriptedLine, OpensTheConfiguredLineItWasGiven) {
  EXPECT_TRUE(loader_->IsOpen());
  EXPECT_EQ(line_->OpenCount(), 1);
  EXPECT_EQ(line_->OpenedDevice(), "/dev/ttyS0");
  EXPECT_EQ(line_->OpenedSettings().baudRate, 115200);
  EXPECT_EQ(line_->OpenedSettings().dataBits, 8);
}

// DTR is the chip's reset and RTS its boot request: a reset pulse, the
// pause for the program to stop, then reset released while the request is
// held; then "?" and the two lines that finish the synchronisation.
TEST_F(LoaderOnScriptedLine, SynchronisesWithTheResetPulsesAndTheThreeLines) {
  ASSERT_TRUE(loader_->Synchronise());
  ASSERT_TRUE(loader_->Unlock());
  EXPECT_EQ(line_->Written(), "?Synchronized\r\n12000\r\nU 23130\r\n");
  struct Change {
    uint32_t tick;
    ModemLine line;
    bool raised;
    bool operator==(const FakeSerialLine::ModemChange& c) const {
      return tick == c.tick && line == c.line && raised == c.raised;
    }
  };
  const std::vector<Change> expected = {
      {1000, ModemLine::kDtr, true}, {1200, ModemLine::kDtr, false}, {2100, ModemLine::kDtr, true},
      {2100, ModemLine::kRts, true}, {2200, ModemLine::kDtr, false}, {2300, ModemLine::kRts, false},
  };
  const auto& changes = line_->ModemChanges();
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(expected[i] == changes[i]) << i;
}

TEST_F(LoaderOnScriptedLine, AFailedTransferNamesWhatWasSentWhatCameAndWhatWasAwaited) {
  struct Case {
    const char* name;
    ScriptedBootLoader script;
    std::string failure;
  };
  std::vector<Case> cases = {
      {"silent", {}, "nothing answered \"?\" in 10 tries (awaited \"Synchronized\")"},
      {"wrong greeting",
       {},
       "the boot loader answered \"Hello\" to \"?\" in 10 tries (awaited \"Synchronized\")"},
      {"crystal refused", {}, "the boot loader answered \"ERROR\" to \"12000\" (awaited \"OK\")"},
      {"unlock refused",
       {},
       "the boot loader answered \"19\" to \"U 23130\" (awaited return code 0)"},
      {"no echo", {}, "nothing answered \"U 23130\" (awaited its echo)"},
      {"damaged echo",
       {},
       "the boot loader answered \"U 2\\x8430\" to \"U 23130\" (awaited its echo)"},
  };
  cases[0].script.syncAnswer = "";
  cases[1].script.syncAnswer = "Hello\r\n";
  cases[2].script.answers["12000"] = "ERROR\r\n";
  cases[3].script.answers["U 23130"] = "19\r\n";
  cases[4].script.noEcho = {"U 23130"};
  cases[4].script.answers["U 23130"] = "";
  cases[5].script.noEcho = {"U 23130"};
  cases[5].script.answers["U 23130"] =
      "U 2\x84"
      "30\r\n0\r\n";
  for (const auto& c : cases) {
    script_ = c.script;
    EXPECT_FALSE(loader_->SendImage(false)) << c.name;
    EXPECT_EQ(loader_->LastFailure(), c.failure) << c.name;
  }
}

TEST_F(LoaderOnScriptedLine, APortThatIsNotOpenIsTheReason) {
  auto settings = serial_tests::TestSettings();
  settings.port = 96;  // beyond the device families, and no ports entry
  auto line = std::make_unique<FakeSerialLine>(clock_);
  const FakeSerialLine& unopened = *line;
  devicelink::BootLoader loader(settings, ".", std::move(line));
  EXPECT_FALSE(loader.IsOpen());
  EXPECT_FALSE(loader.SendImage(true));
  EXPECT_EQ(loader.LastFailure(),
            "cannot open COM97: no device is known for it (a file ports/com97 naming one is "
            "missing)");
  EXPECT_EQ(unopened.OpenCount(), 0);
}

// Why the port did not open is the reason of every transfer that follows:
// settings the file lacks are named, a device held by another program is
// said to be in use.
TEST(BootLoaderOpen, AFailedOpenSaysWhy) {
  struct Case {
    const char* name;
    std::vector<std::string> missingKeys;
    bool inUse;
    std::string device;  // the only device that opens ("": any)
    std::string failure;
    std::string entry = "";  // ports/com1 names this device
  };
  const Case cases[] = {
      {"a device name with terminal sequences",
       {},
       false,
       "/dev/ttyS0",
       "cannot open COM1 (/dev/\\x1B[2Jx\\x07): there is no such device",
       "/dev/\x1B[2Jx\x07"},
      {"keys missing",
       {"Bauds", "Paridad"},
       false,
       "",
       "Config.ini lacks Bauds and Paridad, so the serial line cannot be set up"},
      {"in use", {}, true, "", "cannot open COM1 (/dev/ttyS0): it is in use by another program"},
      {"no such device",
       {},
       false,
       "/dev/ttyS7",
       "cannot open COM1 (/dev/ttyS0): there is no such device"},
  };
  for (const auto& c : cases) {
    testing_support::TempDir root;
    if (!c.entry.empty()) {
      ASSERT_TRUE(devicelink::WritePortEntry(root.Path(), 0, {c.entry, true}));
    }
    platform::FakeClock clock(1000);
    platform::ScopedClock scoped(clock);
    auto line = std::make_unique<FakeSerialLine>(clock);
    line->SetInUse(c.inUse);
    line->SetDevice(c.device);
    auto settings = serial_tests::TestSettings();
    settings.missingKeys = c.missingKeys;
    devicelink::BootLoader loader(settings, root.Path(), std::move(line));
    EXPECT_FALSE(loader.IsOpen()) << c.name;
    EXPECT_EQ(loader.OpenFailure(), c.failure) << c.name;
    EXPECT_FALSE(loader.SendImage(true)) << c.name;
    EXPECT_EQ(loader.LastFailure(), c.failure) << c.name;
  }
}

}  // namespace
