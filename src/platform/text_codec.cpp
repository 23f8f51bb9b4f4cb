#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    }
  }
  ~IconvHandle() { iconv_close(handle_); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

// Length of the well-formed UTF-8 sequence at `p`, or 1 when it is not one,
// so that a character the target lacks is replaced once and a stray byte alone.
size_t Utf8SequenceLength(const char* p, size_t left) {
  const unsigned char lead = static_cast<unsigned char>(p[0]);
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 1;
  if (length > left) return 1;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string ConvertText(const std::string& text, const char* from, const char* to) {
  IconvHandle cd(to, from);
  const char* replacement = std::string_view(to).starts_with("UTF-8") ? "\xEF\xBF\xBD" : "?";
  const bool fromUtf8 = std::string_view(from) == "UTF-8";
  std::string out;
  std::string input = text;
  char* in = input.data();
  size_t in_left = input.size();
  char buffer[256];
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t rc = iconv(cd.get(), &in, &in_left, &dst, &dst_left);
    out.append(buffer, sizeof buffer - dst_left);
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // Invalid or incomplete input (EILSEQ, EINVAL), or a character the
    // target cannot hold: put a replacement and step over that character.
    if (errno == EILSEQ || errno == EINVAL) {
      out += replacement;
      const size_t step = fromUtf8 ? Utf8SequenceLength(in, in_left) : 1;
      in += step;
      in_left -= step;
      continue;
    }
    break;
  }
  return out;
}

std::string Cp1252ToUtf8(const std::string& text) {
  return ConvertText(text, "CP1252", "UTF-8");
}

std::string Utf8ToCp1252(const std::string& text) {
  return ConvertText(text, "UTF-8", "CP1252");
}

}  // namespace platform
