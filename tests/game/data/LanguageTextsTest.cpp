#include "data/LanguageTexts.h"

#include <gtest/gtest.h>

namespace {

struct Text {
    const char* code;
    std::size_t key;
    std::string_view text;
};

// Named by its fields: the default printer shows the struct's bytes, pointers included, so the
// test's name would change from run to run.
void PrintTo(const Text& text, std::ostream* out) { *out << text.code << '/' << text.key; }

class LanguageTextsCase : public testing::TestWithParam<Text> {};

TEST_P(LanguageTextsCase, ColumnHoldsTheText) {
    EXPECT_EQ(LanguageColumn(GetParam().code)[GetParam().key], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTextsCase, testing::Values(
    Text{"EN", 0, "Balloon Mode"}, Text{"EN", 5, "Ready"}, Text{"EN", 6, "Home"},
    Text{"EN", 18, "Next"},
    Text{"RU", 1, "нормальный режим"}, Text{"RU", 5, "готовы"}, Text{"RU", 6, "домой"},
    Text{"RU", 7, "High Score"}, Text{"RU", 18, "Next"},  // untranslated from here on
    Text{"VN", 0, "Bắn bóng"}, Text{"VN", 5, "Bắt đầu"}, Text{"VN", 8, "Điểm"},
    Text{"VN", 17, "Bình Thường"}, Text{"VN", 18, "Tiếp"}));

TEST(LanguageTexts, UnknownAndLowerCaseCodesSelectEnglish) {
    const LanguageTexts& english = LanguageColumn("EN");
    for (const char* code : {"vn", "ru", "", "FR", "VN "}) EXPECT_EQ(&LanguageColumn(code), &english) << code;
}

TEST(LanguageTexts, EveryTextIsSet) {
    for (const char* code : {"EN", "RU", "VN"})
        for (std::string_view text : LanguageColumn(code)) EXPECT_FALSE(text.empty()) << code;
}

}  // namespace
