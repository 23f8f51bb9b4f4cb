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

// A one-line error on a UTF-8 terminal: controls and the UTF-8 forms of
// the C1 controls escaped, the letters of UTF-8 names left whole (the
// Windows-1252 escaper would split "\xC3\x81" in two).
TEST(Printable, TerminalLineKeepsUtf8LettersAndEscapesControls) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"cannot read \x1B]0;t\x07x.dlg", "cannot read \\x1B]0;t\\x07x.dlg"},
      {"\xC3\x81lvaro/Ni\xC3\xB1o.dlg\n", "\xC3\x81lvaro/Ni\xC3\xB1o.dlg\\n"},
      {"csi \xC2\x9B"
       "2J and nel \xC2\x85",
       "csi \\xC2\\x9B"
       "2J and nel \\xC2\\x85"},
      {"no-break \xC2\xA0 space, lone \xC2", "no-break \xC2\xA0 space, lone \xC2"},
      {"del\x7F tab\t cr\r", "del\\x7F tab\\t cr\\r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TerminalLine(c.text), c.line) << c.line;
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
