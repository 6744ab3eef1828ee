#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The labels of our own screens (menu, shop, lucky spin, achievements, settings, select and
// the stage's cards), beside the nineteen label kinds: a key and its text in English,
// Russian and Vietnamese. UTF-8; both game fonts cover the three scripts.
struct LabelText {
    std::string_view key;
    std::string_view en;
    std::string_view ru;
    std::string_view vn;
};

const std::vector<LabelText>& LabelTable();
// The row of `key`, or null when no such label exists.
const LabelText* FindLabel(std::string_view key);
// The row's text for a stored language code, chosen as the label kinds are: "VN" Vietnamese,
// "RU" Russian, any other code English.
std::string_view LabelIn(const LabelText& label, std::string_view code);

// A label text written in layout documents and code as "@KEY" names the label KEY; any other
// text is shown as it is.
inline constexpr char kLabelMark = '@';
inline bool IsLabelKey(std::string_view text) { return text.size() > 1 && text.front() == kLabelMark; }

// `text` with {0}, {1}, ... replaced by the arguments, for labels that name other texts.
std::string FillLabel(std::string_view text, std::initializer_list<std::string_view> args);
