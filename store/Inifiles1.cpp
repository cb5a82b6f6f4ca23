#include "store/Inifiles1.h"

#include "store/TextLines.h"

TIniFile1::TIniFile1(const std::string& FileName)
    : ResetAttributes(true), FileName(FileName), Lines(store::LoadLines(FileName)) {
  try {
    StoredText = store::JoinLines(Lines);
  } catch (...) {
    Lines.clear();
    StoredText.clear();
  }
}

TIniFile1::~TIniFile1() {
  try {
    if (store::JoinLines(Lines) != StoredText) UpdateFile();
  } catch (...) {
  }
}

// A save makes a few hundred puts into a file of a few hundred lines, so each put
// walks the lines from the top; keeping an index in step with the edits would cost
// more than it saves.
void TIniFile1::Put(const std::string& Section, const std::string& Key, const std::string& Value) noexcept {
  try {
    bool inSection = false;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
      // Most lines are key lines of other sections: their first visible
      // character already tells that they can be passed over.
      const std::string& line = Lines[i];
      std::size_t first = 0;
      while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32) ++first;
      if (first == line.size() || (!inSection && line[first] != '[')) continue;
      const auto t = store::Strip(line);
      if (store::IsHeader(t)) {
        if (store::EqualFolded(store::HeaderName(t), Section)) {
          inSection = true;  // a second header of the same name goes on alike
        } else if (inSection) {
          // A new key closes its section, behind any empty lines that end it.
          Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(i), Key + "=" + Value);
          return;
        }
        continue;
      }
      if (inSection) {
        const auto key = store::KeyOf(t);
        if (store::EqualFolded(key, Key)) {
          // The key keeps its spelling from the file; blanks and the old value go.
          Lines[i] = std::string(key) + "=" + Value;
          return;
        }
      }
    }
    if (!inSection) Lines.push_back("[" + std::string(store::Strip(Section)) + "]");
    Lines.push_back(Key + "=" + Value);
  } catch (...) {
    // Out of memory: the put is lost, as a failed store would be.
  }
}

void TIniFile1::SetValue(const std::string& Section, const std::string& Key, const std::string& Value) {
  Put(Section, Key, Value);
}

void TIniFile1::SetPair(const std::string& Section, const std::string& Key, const std::string& First,
                        const std::string& Second) {
  try {
    Put(Section, Key, First + "," + Second);
  } catch (...) {
  }
}

void TIniFile1::SetPaddedPair(const std::string& Section, const std::string& Key, const std::string& First,
                              const std::string& Second) {
  try {
    Put(Section, Key, First + "," + Second + ", 0, 0");
  } catch (...) {
  }
}

void TIniFile1::WriteString(const std::string& Section, const std::string& Key, const std::string& Value) {
  SetValue(Section, Key, Value);
  UpdateFile();
}

void TIniFile1::WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value) {
  try {
    SetValue(Section, Key, store::IntToText(Value));
  } catch (...) {
  }
  UpdateFile();
}

void TIniFile1::WritePair(const std::string& Section, const std::string& Key, std::int32_t First,
                          std::int32_t Second) {
  try {
    SetPair(Section, Key, store::IntToText(First), store::IntToText(Second));
  } catch (...) {
  }
  UpdateFile();
}

void TIniFile1::WritePaddedPair(const std::string& Section, const std::string& Key, std::int32_t First,
                                std::int32_t Second) {
  try {
    SetPaddedPair(Section, Key, store::IntToText(First), store::IntToText(Second));
  } catch (...) {
  }
  UpdateFile();
}

bool TIniFile1::UpdateFile() {
  try {
    std::string text = store::JoinLines(Lines);
    if (!store::StoreText(FileName, text, ResetAttributes)) return false;
    StoredText = std::move(text);
    return true;
  } catch (...) {
    return false;
  }
}
