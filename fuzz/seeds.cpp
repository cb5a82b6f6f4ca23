// velkar_fuzz_seeds OUTDIR [DEMODIR]
// Writes the starting inputs of the fuzz targets into OUTDIR/readers,
// OUTDIR/writer, OUTDIR/picture and OUTDIR/skin: skin texts with the awkward lines a skin file
// can hold, put sequences over them, and small bitmaps of every kind the bitmap
// format knows (bit depths, palettes, run-length codes, bit fields, top-down,
// the old core header) together with damaged variants of them. With DEMODIR, the
// folder that velkar_demo_skin wrote, its skin text and a few of its small
// bitmaps are added.

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "skin/SkinFormat.h"

namespace {

std::string OutDir;

// Replaces a file of the same name. mkdir makes one level, so main has to create OutDir first. Its
// result goes unread: from a folder's second seed on the folder is already there, and one that
// could not be made shows up as a failed fopen, which ends the program with status 1.
void Save(const std::string& Sub, const std::string& Name, const std::string& Bytes) {
  const std::string dir = OutDir + "/" + Sub;
  ::mkdir(dir.c_str(), 0755);
  const std::string path = dir + "/" + Name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fwrite(Bytes.data(), 1, Bytes.size(), f);
  std::fclose(f);
}

// ---- skin texts

std::string Skin(const std::vector<std::string>& Lines, const char* Break = "\r\n") {
  std::string s;
  for (const auto& l : Lines) s += l + Break;
  return s;
}

// A skin the size of a real one: the main dialog and a row of button sections
// with places, sizes and bitmaps in the forms the editor writes.
std::string SkinLike(int Buttons) {
  std::vector<std::string> l = {"; Wellfang skin", "[dlg_main]",         "bitmap0=bg_player.bmp",
                                "size_m=633,217",  "position_m=196,130", "position_g=100,50",
                                "region0="};
  const char* names[] = {"btn_play", "btn_stop", "btn_pause", "btn_next", "btn_prev", "btn_vol", "lst_play"};
  for (int i = 0; i < Buttons; ++i) {
    const std::string n = std::string(names[i % 7]) + (i >= 7 ? std::to_string(i) : "");
    l.push_back("[" + n + "]");
    l.push_back("position=" + std::to_string(10 + 17 * i) + "," + std::to_string(300 + i) + ", 0, 0");
    l.push_back("size=24,18");
    for (const char* st : {"up", "do", "mo", "da"})
      l.push_back(std::string("bitmap_") + st + "=" + n + "_" + st + ".bmp");
    l.push_back("");
  }
  return Skin(l);
}

void ReaderSeeds() {
  Save("readers", "skin.zrk", SkinLike(12));
  Save("readers", "skin_lf.zrk", Skin({"[dlg_main]", "size_m=633,217", "[btn_play]", "position=312,40, 0, 0"}, "\n"));
  Save("readers", "skin_cr.zrk", Skin({"[dlg_main]", "size_m=633,217", "[btn_play]", "size=24,18"}, "\r"));
  Save("readers", "no_final_break.zrk", "[a]\r\nx=1\r\ny=2");
  // Btn_Play comes back in another case with a different size, so a reader that merges such
  // sections and one that keeps them apart disagree on size and extra.
  Save("readers", "headers.zrk",
       Skin({"outside=1", "  [ DLG_MAIN ]  ", "Bitmap0 = back.bmp ", "[dlg_main] trailing text", "bitmap1=x.bmp",
             "[dlg_main", "lost=1", "[]", "=empty key", "[ ]", "noequals", "[btn_play]", "size=24,18",
             "position=12, 0, 0, 0", "[Btn_Play]", "size=99,99", "extra=only here", "[\xC4rger]", "\xE4=umlaut"}));
  Save("readers", "numbers.zrk",
       Skin({"[n]", "a=80", "b= 80 ", "c=$50", "d=0x50", "e=", "f=8 0", "g=80px", "h=12345678901", "i=-2147483648",
             "j=2147483648", "k=+7", "l=xFFFFFFFF", "m=$123456789", "n=0X1f", "o=-", "p=0x", "q=\t-0\t"}));
  Save("readers", "coords.zrk",
       Skin({"[btn_play]", "position=312,40, 0, 0", "p2=312, 40, 0, 0", "p3=312,40,0,0", "p4=312,40", "p5=12, 0, 0, 0",
             "p6=312,0, 0, 0", "\t p7 = 312,40, 0, 0", "s1=24,18", "s2=24,18, 0, 0", "s3=24", "s4=,5", "s5=a,b=c,d",
             "s,6=1,2", ",=3,4"}));
  // The length is given because the string constructor would stop at the zero byte. The text has
  // 21 bytes; the 22nd is the literal's own terminator, so the file ends in a zero as well.
  Save("readers", "nul.zrk", std::string("[a]\r\nx=1\r\n\0[b]\r\ny=2\r\n", 22));
  Save("readers", "dupes.zrk", Skin({"[s]", "k=1", "K=2", "[t]", "k=3", "[S]", "k=4", "j=5", "[s]", "j=6", "i=7"}));
  Save("readers", "blanks.zrk", Skin({"", "   ", "\t", "[s]", "", "k=1", "\x01\x02k2=2\x1f", "", "[t]"}));
  Save("readers", "empty.zrk", "");
}

// ---- put sequences

std::string WriterInput(const std::string& File, const std::vector<std::string>& Ops) {
  std::string s;
  // The length of the skin text leads, low byte first, so that the text can be told from the
  // operations behind it: 300 bytes give 0x2C 0x01. Two bytes hold at most 65535; a longer text
  // would be stored with a wrapped length.
  s.push_back(static_cast<char>(File.size() & 0xff));
  s.push_back(static_cast<char>((File.size() >> 8) & 0xff));
  s += File;
  for (const auto& op : Ops) s += op;
  return s;
}

// Control byte and fields, see fuzz_writer.cpp.
std::string Op(int Ctl, const std::vector<std::string>& Fields) {
  // A newline ends a field, so a field must not contain one: Op(5, {"a", "b"}) gives five bytes,
  // the control byte, a, newline, b, newline.
  std::string s(1, static_cast<char>(Ctl));
  for (const auto& f : Fields) s += f + "\n";
  return s;
}

// Operations whose low two control bits are 1 or 2 carry four fields here, those with 0 or 3 carry
// three; the bytes themselves hold no field count.
void WriterSeeds() {
  Save("writer", "new_file", WriterInput("", {Op(1 | 4, {"dlg_main", "size_m", "633", "217"})}));
  Save("writer", "replace",
       WriterInput(Skin({"[Btn_Play]", "  SIZE = 5,5", "other=1"}),
                   {Op(1 | 4, {"btn_play", "size", "24", "18"}), Op(0, {"btn_play", "other", "2"})}));
  Save("writer", "insert",
       WriterInput(Skin({"[a]", "x=1", "", "[b]", "z=3"}),
                   {Op(0 | 4, {"a", "y", "2"}), Op(2, {"b", "position", "12", "40"}), Op(0 | 4, {"c", "n", "v=w"})}));
  Save("writer", "last_section",
       WriterInput(Skin({"free line", "[a]", "x=1", "", ""}), {Op(0, {"a", "y", "2"}), Op(3, {"new", "n", "5"})}));
  Save("writer", "no_bracket",
       WriterInput(Skin({"[a]", "x=1", "[b", "y=2"}), {Op(0 | 4, {"a", "y", "9"}), Op(0, {"", "k", "v"})}));
  Save("writer", "existing",
       WriterInput(SkinLike(6), {Op(8 | 16 | 4, {"a", "b", "1"}), Op(8 | 16 | 32 | 1, {"c", "d", "3", "4"}),
                                 Op(8 | 2 | 4, {"e", "position", "5", "6"}), Op(8 | 16 | 32 | 3, {"f", "g", "h"})}));
  Save("writer", "dupes",
       WriterInput(Skin({"[s]", "k=1", "[t]", "k=3", "[S]", "j=5"}),
                   {Op(0, {"s", "j", "x"}), Op(0, {"S", "m", "y"}), Op(0 | 4, {"t", "K", "z"})}));
}

// ---- bitmaps

void U16(std::string& S, unsigned V) {
  S.push_back(static_cast<char>(V & 0xff));
  S.push_back(static_cast<char>((V >> 8) & 0xff));
}
// Least significant byte first, as bitmap files store numbers: 2835 gives 13 0B 00 00. A negative
// height arrives as its two's complement, -3 as FD FF FF FF.
void U32(std::string& S, std::uint32_t V) {
  for (int i = 0; i < 4; ++i) S.push_back(static_cast<char>((V >> (8 * i)) & 0xff));
}

struct TBmp {
  int Width = 4, Height = 3;
  int Bits = 24;
  unsigned Compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  bool TopDown = false;
  int Colors = 0;          // palette entries; 0 means 2^Bits for Bits <= 8
  unsigned InfoSize = 40;  // 12 core, 40 info, 108 v4, 124 v5
  std::string Pixels;      // empty: a pattern of the right size
};

// Joins the headers, masks, palette and pixels in file order. Nothing checks that the fields
// agree, which lets the damaged seeds claim sizes their pixels do not have. The 12-byte core
// header has no field for Compression or TopDown, so both are dropped there.
std::string Bmp(const TBmp& B) {
  const bool core = B.InfoSize == 12;
  const int colors = B.Bits <= 8 ? (B.Colors ? B.Colors : 1 << B.Bits) : B.Colors;
  const unsigned entry = core ? 3 : 4;
  // Behind a 40-byte header the three masks are a block of their own and push the pixels back by
  // 12 bytes; the larger headers hold them inside, where InfoSize already counts them.
  const unsigned masks = (B.Compression == 3 && B.InfoSize == 40) ? 12 : 0;
  std::string pixels = B.Pixels;
  if (pixels.empty()) {
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes instead of 15. The pattern fills the padding too.
    const int stride = ((B.Width * B.Bits + 31) / 32) * 4;
    for (int y = 0; y < B.Height; ++y)
      for (int x = 0; x < stride; ++x) pixels.push_back(static_cast<char>((x * 37 + y * 11) & 0xff));
  }
  // A plain 8-bit picture gives 14 + 40 + 0 + 256 * 4 = 1078, one with the core header and its
  // 3-byte entries 14 + 12 + 0 + 256 * 3 = 794.
  const std::uint32_t offset = 14 + B.InfoSize + masks + colors * entry;
  std::string s = "BM";
  U32(s, offset + static_cast<std::uint32_t>(pixels.size()));
  U32(s, 0);
  U32(s, offset);
  U32(s, B.InfoSize);
  if (core) {
    U16(s, static_cast<unsigned>(B.Width));
    U16(s, static_cast<unsigned>(B.Height));
    U16(s, 1);
    U16(s, static_cast<unsigned>(B.Bits));
  } else {
    U32(s, static_cast<std::uint32_t>(B.Width));
    U32(s, static_cast<std::uint32_t>(B.TopDown ? -B.Height : B.Height));
    U16(s, 1);
    U16(s, static_cast<unsigned>(B.Bits));
    U32(s, B.Compression);
    U32(s, static_cast<std::uint32_t>(pixels.size()));
    U32(s, 2835);
    U32(s, 2835);
    U32(s, static_cast<std::uint32_t>(B.Colors));
    U32(s, 0);
    if (B.InfoSize > 40 || masks) {
      const bool b16 = B.Bits == 16;
      U32(s, b16 ? 0xF800 : 0x00FF0000);
      U32(s, b16 ? 0x07E0 : 0x0000FF00);
      U32(s, b16 ? 0x001F : 0x000000FF);
    }
    if (B.InfoSize > 40) {
      U32(s, B.Bits == 32 ? 0xFF000000 : 0);  // alpha mask
      U32(s, 0x73524742);                     // sRGB
      // By now 60 bytes of the header are written: 40 basic, 12 of masks, 4 alpha, 4 colour space.
      // The rest is zero, 48 bytes for v4 and 64 for v5. An InfoSize from 41 to 59 would wrap the
      // unsigned subtraction.
      s.append(B.InfoSize - 60, '\0');
    }
  }
  // Blue, green, red, then a zero byte except in the core form. The cast keeps the low eight bits,
  // so values wrap: entry 7 starts with 280 - 256 = 24.
  for (int i = 0; i < colors; ++i) {
    s.push_back(static_cast<char>(i * 40));
    s.push_back(static_cast<char>(255 - i * 3));
    s.push_back(static_cast<char>(i * 7));
    if (!core) s.push_back('\0');
  }
  return s + pixels;
}

void PictureSeeds() {
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    TBmp b;
    b.Bits = bits;
    b.Width = 5;
    Save("picture", "plain" + std::to_string(bits) + ".bmp", Bmp(b));
    b.TopDown = true;
    Save("picture", "topdown" + std::to_string(bits) + ".bmp", Bmp(b));
  }
  {
    TBmp b;
    b.Bits = 8;
    b.Colors = 3;
    Save("picture", "short_palette.bmp", Bmp(b));
  }
  {
    TBmp b;
    b.Bits = 8;
    b.InfoSize = 12;
    Save("picture", "core8.bmp", Bmp(b));
    b.Bits = 24;
    Save("picture", "core24.bmp", Bmp(b));
  }
  {
    // Run-length codes: runs, an absolute run, a move, line ends and the end.
    TBmp b;
    // The codes below: 4 pixels of colour 1, then 4 literal ones (1, 2, 3, 0) fill the first row
    // of 8. After the line end the move goes 2 right and 1 row on, so the run of 8 starts at x = 2
    // and reaches 2 pixels past the row.
    b.Bits = 8;
    b.Colors = 4;
    b.Compression = 1;
    b.Width = 8;
    b.Height = 4;
    b.Pixels = std::string("\x04\x01\x00\x04\x01\x02\x03\x00\x00\x00", 10) + std::string("\x00\x02\x02\x01", 4) +
               std::string("\x08\x02\x00\x00\x00\x01", 6);
    Save("picture", "rle8.bmp", Bmp(b));
    b.Bits = 4;
    b.Compression = 2;
    // Each colour byte now holds two pixels, so 08 12 paints 1, 2, 1, 2 and so on. The last run
    // starts at x = 1 after the move and passes the row end by one pixel.
    b.Pixels = std::string("\x08\x12\x00\x00\x00\x04\x12\x30\x00\x00\x00\x02\x01\x01\x08\x21\x00\x01", 18);
    Save("picture", "rle4.bmp", Bmp(b));
  }
  for (int bits : {16, 32}) {
    TBmp b;
    b.Bits = bits;
    b.Compression = 3;
    Save("picture", "bitfields" + std::to_string(bits) + ".bmp", Bmp(b));
    b.InfoSize = 108;
    Save("picture", "v4_" + std::to_string(bits) + ".bmp", Bmp(b));
    b.InfoSize = 124;
    Save("picture", "v5_" + std::to_string(bits) + ".bmp", Bmp(b));
  }
  {
    TBmp b;
    b.Width = 1;
    b.Height = 1;
    Save("picture", "one_pixel.bmp", Bmp(b));
    // A default picture has 54 header bytes and 3 rows of 12, 90 in all. Cut by 7 it still claims
    // 90; cut to 30 it ends right after the bit depth, before the compression field.
    const std::string whole = Bmp(TBmp{});
    Save("picture", "cut_pixels.bmp", whole.substr(0, whole.size() - 7));
    Save("picture", "cut_header.bmp", whole.substr(0, 30));
    // Pixels is set below so that no pattern of 60000 rows of 180000 bytes, over 10 GB, is built
    // here; the header claims that much and three bytes follow. The same three bytes stay in place
    // for zero_width.bmp.
    b.Width = 60000;
    b.Height = 60000;
    b.Pixels = "\x01\x02\x03";
    Save("picture", "huge_claim.bmp", Bmp(b));
    b.Width = 0;
    b.Height = 5;
    Save("picture", "zero_width.bmp", Bmp(b));
  }
  Save("picture", "not_a_bitmap.bmp", "P6\n1 1\n255\n\x01\x02\x03");
}

bool Load(const std::string& Path, std::string& Out) {
  FILE* f = std::fopen(Path.c_str(), "rb");
  if (!f) return false;
  Out.clear();
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) Out.append(buf, n);
  std::fclose(f);
  return true;
}

// ---- whole skins for the opening and saving target

// Every key of a saved skin, each bitmap naming b.bmp (which the target writes
// beside it), every place and size the same pair; the list panels' offset
// position_g is ListOffset.
std::string WholeSkin(const std::string& Place, const std::string& Size, const std::string& ListOffset = "100,50") {
  std::vector<std::string> lines = {std::string(skin::HeaderLine)};
  std::string_view section;
  for (const skin::SkinKey& key : skin::SavedKeys()) {
    // A header is written when the section name changes, so the keys of one section have to be
    // adjacent in SavedKeys; otherwise the section would be opened twice.
    if (key.Section != section) {
      section = key.Section;
      lines.push_back("[" + std::string(section) + "]");
    }
    std::string value;
    switch (key.Source) {
      case skin::ValueSource::Bitmap:
        value = "b.bmp";
        break;
      case skin::ValueSource::Copied:
        value = std::string(key.Default);
        break;
      case skin::ValueSource::Computed:
        switch (key.Form) {
          case skin::ValueForm::PaddedPair:
            value = Place + std::string(skin::PaddedSuffix);
            break;
          case skin::ValueForm::Pair:
            value = key.Key == "position_g"                               ? ListOffset
                    : key.Key == "size" || key.Key.rfind("size_", 0) == 0 ? Size
                                                                          : Place;
            break;
          default:
            // A single number is the part of Size before the comma, 24 of "24,18"; without a comma
            // find gives npos and the whole text is taken.
            value = Size.substr(0, Size.find(','));
            break;
        }
        break;
    }
    lines.push_back(std::string(key.Key) + "=" + value);
  }
  return Skin(lines);
}

void SkinSeeds() {
  Save("skin", "plain.zrk", WholeSkin("312,40", "24,18"));
  Save("skin", "lowest.zrk", WholeSkin("-2147483648,-2147483648", "-2147483648,-2147483648"));
  Save("skin", "highest.zrk", WholeSkin("2147483647,2147483647", "2147483647,2147483647"));
  Save("skin", "mixed.zrk", WholeSkin("2147483647,-2147483648", "2147483647,0", "-2147483648,2147483647"));
  Save("skin", "offset.zrk", WholeSkin("-2147483648,130", "633,217", "1,50"));
}

// A missing demo.zrk is no failure: a message goes to stderr and the program still ends with 0,
// but the folder's bitmaps are then left out too.
void DemoSeeds(const std::string& Dir) {
  std::string skin;
  if (!Load(Dir + "/demo.zrk", skin)) {
    std::fprintf(stderr, "velkar_fuzz_seeds: %s/demo.zrk fehlt, weiter ohne die Demo-Skin\n", Dir.c_str());
    return;
  }
  Save("readers", "demo.zrk", skin);
  Save("skin", "demo.zrk", skin);
  // The writer's inputs stay short (scripts/fuzz caps them at 8192 bytes), so its
  // seed takes the skin's first lines only.
  std::string head = skin.substr(0, 6000);
  // Ends the cut at a whole line; with no newline in it rfind gives npos, npos + 1 is 0 and the
  // text becomes empty.
  head = head.substr(0, head.rfind('\n') + 1);
  Save("writer", "demo",
       WriterInput(head, {Op(8 | 16 | 1, {"a", "b", "24", "18"}), Op(8 | 16 | 2 | 4, {"c", "d", "312", "40"}),
                          Op(8 | 0, {"e", "bitmap_up", "x.bmp"}), Op(3, {"dlg_main", "new_key", "n"})}));
  // A handful of the small bitmaps, each of another size.
  DIR* d = ::opendir(Dir.c_str());
  if (!d) return;
  std::vector<std::size_t> sizes;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() < 5 || name.substr(name.size() - 4) != ".bmp" || sizes.size() >= 6) continue;
    std::string bytes;
    if (!Load(Dir + "/" + name, bytes) || bytes.size() > 16384) continue;
    // At most six files are taken, no two of one size; which ones depends on the order in which
    // readdir lists them.
    bool seen = false;
    for (auto s : sizes) seen = seen || s == bytes.size();
    if (seen) continue;
    sizes.push_back(bytes.size());
    Save("picture", "demo_" + name, bytes);
  }
  ::closedir(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "Aufruf: velkar_fuzz_seeds ORDNER [DEMO-ORDNER]\n");
    return 2;
  }
  OutDir = argv[1];
  ::mkdir(OutDir.c_str(), 0755);
  ReaderSeeds();
  WriterSeeds();
  PictureSeeds();
  SkinSeeds();
  if (argc == 3) DemoSeeds(argv[2]);
  return 0;
}
