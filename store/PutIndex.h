#pragma once
// The writer's lines and the index that finds where a put lands without walking
// them from the top. The index only ever gives the walk's answer: it is built
// from the lines by the walk's own rules, kept in step with the writer's own
// edits, dropped whenever anybody else may have changed the lines, and checked
// against the lines it points to before it is trusted; the walk is the fallback.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace store {

// A list of lines that counts every access that could change it. Reading
// through a const reference counts nothing; every other access (an element,
// an iterator, an insertion, an assignment) counts as an edit, so an index
// over the lines knows when it can no longer be trusted. As with any vector,
// references and iterators into the list do not outlive the next put.
class TLineList {
 public:
  using value_type = std::string;
  using size_type = std::size_t;
  using iterator = std::vector<std::string>::iterator;
  using const_iterator = std::vector<std::string>::const_iterator;
  using reference = std::string&;
  using const_reference = const std::string&;

  TLineList() = default;
  TLineList(std::vector<std::string> Lines) : Items(std::move(Lines)) {}
  TLineList(std::initializer_list<std::string> Lines) : Items(Lines) {}
  TLineList(const TLineList& Other) : Items(Other.Items) {}
  TLineList& operator=(const TLineList& Other) {
    ++EditCount;
    Items = Other.Items;
    return *this;
  }
  TLineList& operator=(std::vector<std::string> Lines) {
    ++EditCount;
    Items = std::move(Lines);
    return *this;
  }

  // Reading.
  operator const std::vector<std::string>&() const noexcept { return Items; }
  const std::vector<std::string>& View() const noexcept { return Items; }
  std::size_t size() const noexcept { return Items.size(); }
  bool empty() const noexcept { return Items.empty(); }
  const std::string& operator[](std::size_t i) const noexcept { return Items[i]; }
  const std::string& at(std::size_t i) const { return Items.at(i); }
  const std::string& front() const noexcept { return Items.front(); }
  const std::string& back() const noexcept { return Items.back(); }
  const_iterator begin() const noexcept { return Items.begin(); }
  const_iterator end() const noexcept { return Items.end(); }
  const_iterator cbegin() const noexcept { return Items.cbegin(); }
  const_iterator cend() const noexcept { return Items.cend(); }

  // Anything that may change the lines.
  std::vector<std::string>& Edit() noexcept {
    ++EditCount;
    return Items;
  }
  std::string& operator[](std::size_t i) noexcept { return Edit()[i]; }
  std::string& at(std::size_t i) { return Edit().at(i); }
  std::string& front() noexcept { return Edit().front(); }
  std::string& back() noexcept { return Edit().back(); }
  iterator begin() noexcept { return Edit().begin(); }
  iterator end() noexcept { return Edit().end(); }
  void push_back(std::string Line) { Edit().push_back(std::move(Line)); }
  template <class... A>
  std::string& emplace_back(A&&... Args) {
    return Edit().emplace_back(std::forward<A>(Args)...);
  }
  iterator insert(const_iterator At, std::string Line) { return Edit().insert(At, std::move(Line)); }
  iterator erase(const_iterator At) { return Edit().erase(At); }
  iterator erase(const_iterator From, const_iterator To) { return Edit().erase(From, To); }
  void clear() noexcept { Edit().clear(); }
  void resize(std::size_t Count) { Edit().resize(Count); }
  void reserve(std::size_t Count) { Items.reserve(Count); }

  // How many edits the list has seen; it only grows.
  std::uint64_t Edits() const noexcept { return EditCount; }

  friend bool operator==(const TLineList& A, const TLineList& B) { return A.Items == B.Items; }
  friend bool operator==(const TLineList& A, const std::vector<std::string>& B) { return A.Items == B; }

 private:
  std::vector<std::string> Items;
  std::uint64_t EditCount = 0;
};

// Puts the line NewLine, whose key is Key, into Section of Lines by the walk:
// from the top, the first header of the section's name opens it, further headers
// of that name keep it open, and the first header of any other name closes it.
// The first key line in it with the key replaces its text by the key as the
// file spells it and the text of NewLine after Key; without one, NewLine goes
// before the closing header, or to the end; without the section, a header and
// NewLine go to the end. Returns the line number that now holds the put line.
std::size_t PutByWalk(std::vector<std::string>& Lines, std::string_view Section, std::string_view Key,
                      std::string NewLine);

// Where puts land, by section and key: the same answers as PutByWalk, found
// without walking. Sections' keys are indexed on their first put, so a save into
// a large file pays for the sections it writes, not for the whole file.
class TPutIndex {
 public:
  // The put of PutByWalk, through the index where it can be trusted.
  std::size_t Put(TLineList& Lines, std::string_view Section, std::string_view Key, std::string NewLine);

 private:
  // A section's keys: an open-addressing table of each key's folded hash and
  // its first line, counted from the section's header. It holds no names; a
  // candidate is compared with the key its line spells, so no folded copy of a
  // name is ever made. Lines inside a section never move (lines are only added
  // at its end), so the offsets stay true.
  struct TKeys {
    struct TSlot {
      std::uint32_t Hash;
      std::uint32_t Offset;  // 0: empty (a key line comes after its header)
    };
    std::vector<TSlot> Slots;
    std::uint32_t Count = 0;
    // The offset of Key's first line, or 0.
    std::uint32_t Find(const std::vector<std::string>& Lines, std::uint32_t Start, std::string_view Key,
                       std::uint32_t Hash) const noexcept;
    // Adds a key that Find does not know yet.
    void Add(std::uint32_t Hash, std::uint32_t Offset);
  };
  struct TSection {
    std::uint32_t Start;  // the first header of the name
    std::uint32_t End;    // the header that closes it, or the number of lines
    bool KeysBuilt = false;
    TKeys Keys;
  };
  // Adds the key of line Start + Offset unless the section has it already.
  static void AddKey(const std::vector<std::string>& Lines, TSection& Section, std::uint32_t Offset);
  void Build(const std::vector<std::string>& Lines);
  void BuildKeys(const std::vector<std::string>& Lines, TSection& Section);
  void Remember(std::string_view Section, TSection* Found);
  // Indexed: the put is done and the index is in step. Dropped: the put is
  // done, but the index no longer describes the lines. Refused: the index does
  // not hold up against the lines; nothing was changed and the walk must put.
  enum class TResult { Indexed, Dropped, Refused };
  TResult Apply(std::vector<std::string>& Lines, std::string_view Section, std::string_view Key, std::string& NewLine,
                std::size_t& At);

  bool Valid = false;
  std::uint64_t SeenEdits = 0;
  std::unordered_map<std::string, TSection> Sections;  // by folded name
  // A save puts a section's keys one after another: the section of the last
  // put, as the caller spelled it, is found again without folding and hashing.
  // (An element of an unordered_map keeps its address until it is erased.)
  std::string LastSection;
  TSection* LastFound = nullptr;
};

}  // namespace store
