#include "platform/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names read from files cannot carry terminal sequences nor start a line of
// their own; a message keeps the line feeds between its lines.
TEST(Printable, EscapesControlBytesAndKeepsEverythingElse) {
  struct Case {
    std::string text;
    std::string printable;
    std::string message;
  };
  const Case cases[] = {
      {"\x1B]0;title\x07\x1B[2J.pnl", "\\x1B]0;title\\x07\\x1B[2J.pnl",
       "\\x1B]0;title\\x07\\x1B[2J.pnl"},
      {"Shop.squ\r\nquorel: all done", "Shop.squ\\r\\nquorel: all done",
       "Shop.squ\\r\nquorel: all done"},
      {"a\tb\x7F"
       "c\x01",
       "a\\tb\\x7Fc\\x01", "a\\tb\\x7Fc\\x01"},
      // Windows-1252 letters stay; its undefined bytes would be C1 controls.
      {"Espa\xF1ol \x80 \x9B", "Espa\xF1ol \x80 \x9B", "Espa\xF1ol \x80 \x9B"},
      {"\x81\x8D\x8F\x90\x9D", "\\x81\\x8D\\x8F\\x90\\x9D", "\\x81\\x8D\\x8F\\x90\\x9D"},
      {std::string("zero\0byte", 9), "zero\\x00byte", "zero\\x00byte"},
      {"C:\\Dialogs\\x.dlg", "C:\\Dialogs\\x.dlg", "C:\\Dialogs\\x.dlg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Printable(c.text), c.printable) << c.printable;
    EXPECT_EQ(platform::PrintableMessage(c.text), c.message) << c.printable;
  }
}

// The sink that prints to standard error shows messages escaped.
TEST(Printable, TheDefaultSinkPrintsMessagesEscaped) {
  platform::SetMessages(nullptr);
  testing::internal::CaptureStderr();
  platform::CurrentMessages().ShowPlain("Missing: \x1B[2JShop.pnl\nsecond line");
  platform::CurrentMessages().ShowFileError("bad\rname");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Missing: \\x1B[2JShop.pnl\nsecond line\nFile Error: bad\\rname\n");
}

}  // namespace
