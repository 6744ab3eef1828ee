/*
 * Holds the texts of the label kinds as one constant array per language, and LanguageColumn picks
 * the array for a code. Position is the only link between a text and its label kind, so entries
 * must keep the same order in every array.
 */
#include "data/LanguageTexts.h"

namespace {

// Too many entries do not compile, but missing ones leave empty texts at the end.
constexpr LanguageTexts kEnglish = {
    "Balloon Mode", "Single Mode", "Timer Mode", "Level Mode", "Target Mode", "Ready", "Home",
    "High Score", "Your Score", "Angle", "Power", "Congratulation", "Excellent", "Great", "Good",
    "Game Over", "Pause", "Normal", "Next",
};

// Only the first seven labels were ever translated; the rest stay English on purpose.
constexpr LanguageTexts kRussian = {
    "шары режим", "нормальный режим", "таймер режим", "уровень режим", "Дартс режим", "готовы",
    "домой", "High Score", "Your Score", "Angle", "Power", "Congratulation", "Excellent", "Great",
    "Good", "Game Over", "Pause", "Normal", "Next",
};

constexpr LanguageTexts kVietnamese = {
    "Bắn bóng", "Sinh tồn", "Thời gian", "Cấp độ", "Thiện xạ", "Bắt đầu", "MH Chính",
    "Điểm cao", "Điểm", "Góc", "Lực", "Chúc mừng", "Xuất Sắc", "Tuyệt Vời", "Hay Quá",
    "Thua Rồi", "Tạm Dừng", "Bình Thường", "Tiếp",
};

}  // namespace

const LanguageTexts& LanguageColumn(std::string_view code) {
    if (code == "VN") return kVietnamese;
    if (code == "RU") return kRussian;
    return kEnglish;
}
