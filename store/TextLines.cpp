#include "store/TextLines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace store {

namespace {

constexpr std::size_t MaxBytes = std::numeric_limits<std::uint32_t>::max();

// The line breaks of a text (CR LF, lone CR, lone LF), found with memchr: the
// nearer of the next CR and the next LF, each kept until the walk has passed
// it. A line of a skin then costs two short searches instead of a look at
// each of its bytes.
class TBreaks {
 public:
  TBreaks(const char* Text, const char* End) noexcept : end_(End), cr_(Find(Text, '\r')), lf_(Find(Text, '\n')) {}
  // The first break at or after From, or the end.
  const char* Next(const char* From) noexcept {
    if (cr_ < From) cr_ = Find(From, '\r');
    if (lf_ < From) lf_ = Find(From, '\n');
    return std::min(cr_, lf_);
  }
  // Where the line after the break at At begins.
  const char* After(const char* At) const noexcept { return At + 1 + (*At == '\r' && At + 1 != end_ && At[1] == '\n'); }

 private:
  const char* Find(const char* From, char C) const noexcept {
    const void* found = std::memchr(From, C, static_cast<std::size_t>(end_ - From));
    return found ? static_cast<const char*>(found) : end_;
  }
  const char* end_;
  const char* cr_;
  const char* lf_;
};

}  // namespace

TTextLines::TTextLines() noexcept = default;

TTextLines::TTextLines(const std::vector<std::string>& Lines) {
  std::size_t total = 0;
  for (const std::string& line : Lines) total += line.size();
  if (total > MaxBytes || Lines.size() > MaxBytes) throw std::length_error("TTextLines: too many bytes or lines");
  auto data = std::make_shared<TData>();
  data->Bytes.reserve(total);
  data->Reserve(Lines.size());
  for (const std::string& line : Lines) {
    data->Add(data->Bytes.size(), line.size());
    data->Bytes += line;
  }
  count_ = Lines.size();
  data_ = std::move(data);
}

TTextLines TTextLines::FromText(std::string Text) {
  const auto nul = Text.find('\0');
  if (nul != std::string::npos) Text.resize(nul);
  if (Text.size() > MaxBytes) throw std::length_error("TTextLines: too many bytes");
  auto data = std::make_shared<TData>();
  char* const text = Text.data();
  const char* const end = text + Text.size();
  // Counting first lets the tables be made once: their regrowth would cost
  // memory and time on a large file.
  std::size_t count = 0;
  {
    TBreaks breaks(text, end);
    for (const char* at = breaks.Next(text); at != end; at = breaks.Next(breaks.After(at))) ++count;
  }
  data->Reserve(count + 1);
  // The lines move to the front of the buffer, each without its break. A
  // move writes only below the break just found, so the breaks found ahead
  // stay where they were.
  TBreaks breaks(text, end);
  std::size_t write = 0;
  const char* lineStart = text;
  for (const char* at = breaks.Next(text); at != end; at = breaks.Next(lineStart)) {
    const auto length = static_cast<std::size_t>(at - lineStart);
    if (text + write != lineStart && length != 0) std::memmove(text + write, lineStart, length);
    data->Add(write, length);
    write += length;
    lineStart = breaks.After(at);
  }
  if (lineStart != end) {
    const auto length = static_cast<std::size_t>(end - lineStart);
    if (text + write != lineStart) std::memmove(text + write, lineStart, length);
    data->Add(write, length);
    write += length;
  }
  Text.resize(write);
  // Breaks held a good part of the buffer (all of it for bare breaks): give it back.
  if (Text.capacity() - write > write / 8 + 4096) Text.shrink_to_fit();
  data->Bytes = std::move(Text);

  TTextLines lines;
  lines.count_ = data->Lengths.size();
  lines.data_ = std::move(data);
  return lines;
}

std::string_view TTextLines::operator[](std::size_t Line) const noexcept {
  const TData& d = *data_;
  const std::size_t first = Line >> TData::MarkShift << TData::MarkShift;
  std::size_t start = d.Marks[Line >> TData::MarkShift];
  for (std::size_t i = first; i < Line; ++i) start += d.Length(i);
  return std::string_view(d.Bytes.data() + start, d.Length(Line));
}

TTextLines::const_iterator TTextLines::At(std::size_t Line) const noexcept {
  if (Line >= count_) return end();
  const std::string_view line = (*this)[Line];
  return const_iterator(data_.get(), Line, static_cast<std::size_t>(line.data() - data_->Bytes.data()));
}

std::vector<std::string> TTextLines::ToVector() const {
  std::vector<std::string> lines;
  lines.reserve(count_);
  for (const std::string_view line : *this) lines.emplace_back(line);
  return lines;
}

bool operator==(const TTextLines& A, const std::vector<std::string>& B) noexcept {
  if (A.size() != B.size()) return false;
  std::size_t i = 0;
  for (const std::string_view line : A)
    if (line != B[i++]) return false;
  return true;
}

std::string JoinLines(const TTextLines& Lines) {
  std::size_t total = 0;
  for (const std::string_view line : Lines) total += line.size() + 2;
  std::string text;
  text.reserve(total);
  for (const std::string_view line : Lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace store
