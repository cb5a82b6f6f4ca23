#pragma once
// The readers' lines, held compactly: one buffer with the bytes of all lines
// (without their breaks), one byte of length per line and the start of every
// 16th line. A line object of its own (32 bytes and a heap block each) made a
// file of bare line breaks take some 60 times its size; this takes about
// 1.25 bytes per line beyond the text.
//
// The lines never change once made. Copies share them, so the two readers of an
// opening and the check's copy hold the file once; a copy may be read on
// another thread.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class TTextLines {
  struct TData;

 public:
  // No lines.
  TTextLines() noexcept;
  // The given lines as they are, even one that holds a break. Throws
  // std::length_error when they hold 4 GiB or more or 2^32 lines or more.
  explicit TTextLines(const std::vector<std::string>& Lines);
  // The text cut as SplitLines cuts it (CR LF, lone CR, lone LF; no empty line
  // after a break at the very end; a NUL byte ends the text), made in the text's
  // own buffer, so that the text is never held twice.
  static TTextLines FromText(std::string Text);

  std::size_t size() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }
  std::string_view operator[](std::size_t Line) const noexcept;
  std::string_view front() const noexcept { return (*this)[0]; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const noexcept;
    const_iterator& operator++() noexcept;
    const_iterator operator++(int) noexcept {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& Other) const noexcept { return line_ == Other.line_; }
    // The number of the line it stands at.
    std::size_t Line() const noexcept { return line_; }

   private:
    friend class TTextLines;
    const_iterator(const TData* Data, std::size_t Line, std::size_t Start) noexcept
        : data_(Data), line_(Line), start_(Start) {}
    const TData* data_ = nullptr;
    std::size_t line_ = 0;
    std::size_t start_ = 0;  // where the line's bytes begin
  };
  const_iterator begin() const noexcept { return At(0); }
  const_iterator end() const noexcept { return const_iterator(data_.get(), count_, 0); }
  // An iterator at line Line (at most size()), for walking on from there.
  const_iterator At(std::size_t Line) const noexcept;

  // Copies of the lines, for the few users that change them.
  std::vector<std::string> ToVector() const;

  // Two line lists with one Identity are the same lines: a copy keeps it, a new
  // list never has the Identity of one still held.
  const void* Identity() const noexcept { return data_.get(); }

 private:
  std::shared_ptr<const TData> data_;
  std::size_t count_ = 0;
};

// The lines' tables. Here rather than with the code, so that a walk over
// every line of a large file steps inline.
struct TTextLines::TData {
  static constexpr std::size_t MarkShift = 4;  // a start is kept for every 16th line
  static constexpr std::uint8_t LongLength = 255;

  std::string Bytes;                  // the lines one after the other, without breaks
  std::vector<std::uint8_t> Lengths;  // each line's length, LongLength for 255 and more
  std::vector<std::uint32_t> Marks;   // where line 16 * i begins in Bytes
  // The lines of LongLength, in order, and their lengths.
  std::vector<std::uint32_t> LongLines;
  std::vector<std::uint32_t> LongLengths;

  std::size_t Length(std::size_t Line) const noexcept {
    const std::uint8_t l = Lengths[Line];
    if (l != LongLength) return l;
    const auto it = std::lower_bound(LongLines.begin(), LongLines.end(), static_cast<std::uint32_t>(Line));
    return LongLengths[static_cast<std::size_t>(it - LongLines.begin())];
  }

  // Ends line number Lengths.size() after Length bytes; Start is where it begins.
  void Add(std::size_t Start, std::size_t Length) {
    const std::size_t line = Lengths.size();
    if ((line & ((std::size_t(1) << MarkShift) - 1)) == 0) Marks.push_back(static_cast<std::uint32_t>(Start));
    if (Length < LongLength) {
      Lengths.push_back(static_cast<std::uint8_t>(Length));
      return;
    }
    Lengths.push_back(LongLength);
    LongLines.push_back(static_cast<std::uint32_t>(line));
    LongLengths.push_back(static_cast<std::uint32_t>(Length));
  }

  void Reserve(std::size_t Count) {
    Lengths.reserve(Count);
    Marks.reserve((Count >> MarkShift) + 1);
  }
};

inline std::string_view TTextLines::const_iterator::operator*() const noexcept {
  return std::string_view(data_->Bytes.data() + start_, data_->Length(line_));
}

inline TTextLines::const_iterator& TTextLines::const_iterator::operator++() noexcept {
  start_ += data_->Length(line_);
  ++line_;
  return *this;
}

bool operator==(const TTextLines& A, const std::vector<std::string>& B) noexcept;

// Every line followed by CR LF, the last included.
std::string JoinLines(const TTextLines& Lines);

}  // namespace store
