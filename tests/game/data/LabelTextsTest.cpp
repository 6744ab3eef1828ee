/*
 * Guards the label tables against gaps. It scans the screens' layouts and code for the label keys
 * they name and looks each one up in the table, compares the placeholders between languages, and
 * turns the texts into code points to ask SDL_ttf whether the fonts can draw them. The scan and
 * the fonts are read from the source tree, so the tests need it present when they run.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "data/LabelTexts.h"
#include "data/LanguageTexts.h"

namespace {

// The parent of the assets folder is the source root. The macro must not end in a slash, because
// parent_path would then return the assets folder itself.
const std::filesystem::path kSource = std::filesystem::path(INKBLADE_SOURCE_ASSETS).parent_path();

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key a screen names: "@KEY" in the layout documents and in the builders' code, and the
// keys the code looks up by name (Localised("KEY")), each with the file it is in.
std::set<std::pair<std::string, std::string>> UsedKeys() {
    // The quotes on both sides make the key fill the whole literal: "@BUY" yields BUY, while a
    // literal with further text after the key is not matched.
    const std::regex marked("\"@([A-Z0-9_]+)\"");
    const std::regex looked("Localised\\(\"([A-Z0-9_]+)\"");
    std::set<std::pair<std::string, std::string>> keys;
    const auto scan = [&](const std::filesystem::path& file, const std::regex& pattern) {
        // The text needs a name of its own because the regex iterators point into it for the whole
        // loop.
        const std::string text = ReadAll(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
            keys.insert({(*it)[1].str(), file.filename().string()});
    };
    // Layouts are taken from this folder alone, while the code folders below are searched in
    // depth. A folder that does not exist makes the iterator throw, and a new folder with screens
    // has to be added to the list to be covered.
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "assets" / "UI"))
        if (entry.path().extension() == ".json") scan(entry.path(), marked);
    for (const char* folder : {"scenes", "screens", "shop", "achievements", "data", "fighters"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            scan(entry.path(), marked);
            scan(entry.path(), looked);
        }
    return keys;
}

// Looks at three characters at a time and keeps those with braces around a single character, so
// "{0} was {1}" gives {0} and {1}. Being a set, it ignores order and repeats, which lets a
// translation move its arguments around.
std::set<std::string> Placeholders(std::string_view text) {
    std::set<std::string> found;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 2] == '}') found.insert(std::string(text.substr(i, 3)));
    return found;
}

TEST(LabelTexts, EveryLabelAScreenNamesHasItsTextInAllThreeLanguages) {
    const auto used = UsedKeys();
    // Without this, a scan that found nothing would let the loop pass with no check made.
    ASSERT_FALSE(used.empty()) << "the scan found no labels under " << kSource;
    for (const auto& [key, file] : used) {
        const LabelText* label = FindLabel(key);
        ASSERT_NE(label, nullptr) << file << " names the label " << key << ", which the table lacks";
        for (std::string_view text : {label->en, label->ru, label->vn}) EXPECT_FALSE(text.empty()) << key;
    }
}

TEST(LabelTexts, KeysAreUniqueAndEachLanguageFillsTheSamePlaces) {
    std::set<std::string_view> keys;
    for (const LabelText& label : LabelTable()) {
        // An insert reports false when the key is already there, which reveals the duplicate.
        EXPECT_TRUE(keys.insert(label.key).second) << "twice: " << label.key;
        EXPECT_EQ(Placeholders(label.ru), Placeholders(label.en)) << label.key;
        EXPECT_EQ(Placeholders(label.vn), Placeholders(label.en)) << label.key;
    }
    // The code picks the column as the label kinds do.
    const LabelText& buy = *FindLabel("BUY");
    EXPECT_EQ(LabelIn(buy, "RU"), "КУПИТЬ");
    EXPECT_EQ(LabelIn(buy, "VN"), "MUA");
    // Codes are case-sensitive, and one that matches no column falls back to English.
    EXPECT_EQ(LabelIn(buy, "vn"), "BUY");
}

TEST(LabelTexts, FillLabelPutsEachArgumentInItsPlace) {
    EXPECT_EQ(FillLabel("{0} was {1}: {1} is now {2}", {"Space", "Jump", "X"}), "Space was Jump: Jump is now X");
    // A place without an argument, or without a number, is left as written.
    EXPECT_EQ(FillLabel("{3} and {x} stay", {"a"}), "{3} and {x} stay");
    // The brace is the last character, so the search for its closing partner must stop at the end
    // of the text.
    EXPECT_EQ(FillLabel("ends in {", {"a"}), "ends in {");
}

// Each UTF-8 letter of `text` as a code point (the tables hold valid UTF-8).
std::vector<Uint32> CodePoints(std::string_view text) {
    std::vector<Uint32> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The first byte alone tells how many bytes the letter takes.
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The mask removes the length marker from the first byte, and each further byte adds six
        // bits. For the bytes D0 B3, D0 & 1F is 10, shifted by six it is 400, and with 33 added
        // the result is U+0433.
        Uint32 point = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Both faces the screens use draw every letter of every label in every language: no box for
// a Vietnamese tone mark or a Cyrillic letter.
TEST(LabelTexts, BothGameFontsHaveEveryLetterOfEveryLabel) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::vector<std::string_view> texts;
    for (const LabelText& label : LabelTable()) texts.insert(texts.end(), {label.en, label.ru, label.vn});
    // Texts from the language columns are drawn with the same fonts, so they are checked along
    // with the labels.
    for (const char* code : {"EN", "RU", "VN"})
        for (std::string_view text : LanguageColumn(code)) texts.push_back(text);
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        TTF_Font* font = TTF_OpenFont((kSource / "assets" / "Fonts" / face).string().c_str(), 20);
        ASSERT_NE(font, nullptr) << face << ": " << TTF_GetError();
        // A line break is skipped because it needs no glyph.
        for (std::string_view text : texts)
            for (Uint32 point : CodePoints(text))
                if (point != '\n') { EXPECT_TRUE(TTF_GlyphIsProvided32(font, point)) << face << " lacks U+" << std::hex << point << " of \"" << text << "\""; }
        // Each font must be closed before TTF_Quit shuts the library down.
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
