/*
 * Holds the label table and the functions that read it. A text usually takes three steps:
 * FindLabel picks the row by key, LabelIn picks the column by language code, and FillLabel puts
 * arguments into its numbered places. Rows are filled by position as key, English, Russian,
 * Vietnamese, so swapped columns still compile, and a row with fewer texts leaves the last ones
 * empty. A placeholder has to appear in all three texts of a row, or its argument is lost in one
 * language.
 */
#include "data/LabelTexts.h"

namespace {

// Short enough for the buttons they sit on in every language; the layout tests lay each
// screen out in all three.
const std::vector<LabelText> kLabels = {
    // Main menu
    {"START", "START", "ИГРАТЬ", "BẮT ĐẦU"},
    {"SHOP", "SHOP", "МАГАЗИН", "CỬA HÀNG"},
    {"LUCKY_SPIN", "LUCKY SPIN", "РУЛЕТКА", "VÒNG QUAY"},
    {"ACHIEVEMENTS", "ACHIEVEMENTS", "ДОСТИЖЕНИЯ", "THÀNH TÍCH"},
    {"SETTINGS", "SETTINGS", "НАСТРОЙКИ", "CÀI ĐẶT"},
    {"FIGHTER", "FIGHTER", "БОЕЦ", "NHÂN VẬT"},
    {"STAGE_THEME", "STAGE", "АРЕНА", "BỐI CẢNH"},
    // True of the desktop game and of the browser's storage alike.
    {"SAVED_HERE", "Your progress is saved on this device.", "Прогресс сохраняется на этом устройстве.",
     "Tiến trình được lưu trên thiết bị này."},
    {"WEBSITE", "WEBSITE", "САЙТ", "TRANG WEB"},
    {"TRAINING", "TRAINING", "ТРЕНИРОВКА", "LUYỆN TẬP"},
    {"LEVEL_SHORT", "Lv", "Ур.", "Cấp"},
    {"LEVEL_MAX", "MAX", "МАКС", "TỐI ĐA"},
    // Shop, lucky spin, achievements
    {"HATS", "HATS", "ШЛЯПЫ", "MŨ"},
    {"WEAPONS", "WEAPONS", "ОРУЖИЕ", "VŨ KHÍ"},
    {"GLOVES", "GLOVES", "ПЕРЧАТКИ", "GĂNG TAY"},
    {"BODY_COLOUR", "BODY COLOUR", "ЦВЕТ БОЙЦА", "MÀU NHÂN VẬT"},
    {"BUY", "BUY", "КУПИТЬ", "MUA"},
    {"FREE_VIEW", "+1 FREE", "+1 ДАРОМ", "+1 MIỄN PHÍ"},
    {"BUY_THIS", "BUY THIS ITEM?", "КУПИТЬ ЭТО?", "MUA MÓN NÀY?"},
    {"OK", "OK", "OK", "OK"},
    {"SPIN_HAT", "HAT", "ШЛЯПА", "MŨ"},
    {"SPIN_WEAPON", "WEAPON", "ОРУЖИЕ", "VŨ KHÍ"},
    {"SPIN_GLOW", "GLOW", "ПЕРЧАТКА", "GĂNG"},
    {"SPIN_GOLD_SLOT", "{0} Gold", "{0} золота", "{0} vàng"},
    {"SPIN_GOLD_AMOUNT", "{0} gold", "{0} золота", "{0} vàng"},
    {"SPIN_WON_GOLD", "Congratulation \n You got {0} from lucky spin.", "Поздравляем! \n Вам выпало {0}.",
     "Chúc mừng! \n Bạn nhận được {0}."},
    {"SPIN_WON_ITEM", "Congratulation \n You got a {0} from lucky spin.", "Поздравляем! \n Ваш приз: {0}.",
     "Chúc mừng! \n Bạn nhận được {0}."},
    {"SPIN_PRIZE_HAT", "hat", "шляпа", "mũ"},
    {"SPIN_PRIZE_WEAPON", "weapon", "оружие", "vũ khí"},
    {"SPIN_PRIZE_GLOW", "glow", "перчатка", "găng"},
    {"CLAIM", "CLAIM", "ВЗЯТЬ", "NHẬN"},
    // Character select
    {"CHOOSE_FIGHTER", "CHOOSE YOUR FIGHTER", "ВЫБЕРИТЕ БОЙЦА", "CHỌN NHÂN VẬT"},
    {"SWORDSMAN", "SWORDSMAN", "МЕЧНИК", "KIẾM SĨ"},
    {"SPEARMAN", "SPEARMAN", "КОПЕЙЩИК", "THƯƠNG THỦ"},
    {"UNLOCK_SPEARMAN", "Clear 5 map levels", "Пройдите 5 уровней", "Qua 5 màn chơi"},
    // Settings
    {"MUSIC", "Music", "Музыка", "Nhạc"},
    {"EFFECTS", "Effects", "Эффекты", "Hiệu ứng"},
    {"LANGUAGE", "Language", "Язык", "Ngôn ngữ"},
    {"FULLSCREEN", "Fullscreen", "Весь экран", "Toàn màn hình"},
    {"SCREEN_SHAKE", "Screen shake", "Тряска", "Rung màn hình"},
    {"PAD_RUMBLE", "Pad rumble", "Вибрация", "Rung tay cầm"},
    {"ON", "On", "Вкл", "Bật"},
    {"OFF", "Off", "Выкл", "Tắt"},
    {"CONTROLS", "Controls", "Управление", "Điều khiển"},
    {"KEY", "Key", "Клавиша", "Phím"},
    {"PAD", "Pad", "Геймпад", "Tay cầm"},
    {"RESET_CONTROLS", "Reset controls", "Сбросить", "Đặt lại"},
    {"CONTROLS_RESET", "Controls reset", "Управление сброшено", "Đã đặt lại điều khiển"},
    {"PRESS_KEY", "Press a key for {0}", "Нажмите клавишу: {0}", "Nhấn phím cho {0}"},
    {"PRESS_PAD", "Press a pad button for {0}", "Нажмите кнопку геймпада: {0}", "Nhấn nút tay cầm cho {0}"},
    {"BIND_SWAPPED", "{0} was {1}: {1} is now {2}", "{0} было у «{1}», теперь там {2}", "{0} từng là {1}: {1} giờ là {2}"},
    {"BIND_TAKEN", "{0} was also {1}: taken from it", "{0} было и у «{1}»: снято", "{0} cũng là {1}: đã gỡ khỏi đó"},
    {"BIND_ONLY", "{0} is the only control of {1}", "{0} — единственное для «{1}»", "{0} là nút duy nhất của {1}"},
    {"SAVE_DOWNLOAD", "Download save", "Скачать запись", "Tải bản lưu"},
    {"SAVE_LOAD", "Load save", "Открыть запись", "Mở bản lưu"},
    {"SAVE_DOWNLOADED", "Saved to your downloads as {0}", "Сохранено в загрузках: {0}", "Đã lưu vào thư mục tải về: {0}"},
    {"SAVE_REFUSED", "Not loaded ({0}). Your progress is kept.", "Не открыто ({0}). Ваш прогресс сохранён.",
     "Không mở được ({0}). Tiến trình của bạn vẫn còn."},
    {"ACT_ATTACK", "Attack", "Атака", "Tấn công"},
    {"ACT_JUMP", "Jump", "Прыжок", "Nhảy"},
    {"ACT_SLIDE", "Slide", "Подкат", "Trượt"},
    {"ACT_SKILL", "Skill", "Умение", "Kỹ năng"},
    {"ACT_RUN_LEFT", "Run left", "Бег влево", "Chạy trái"},
    {"ACT_RUN_RIGHT", "Run right", "Бег вправо", "Chạy phải"},
    {"ACT_PAUSE", "Pause", "Пауза", "Tạm dừng"},
    {"ACT_USE", "Wave / door", "Волна / дверь", "Đợt / cửa"},
    {"ACT_MENU_UP", "Menu up", "Меню вверх", "Menu lên"},
    {"ACT_MENU_DOWN", "Menu down", "Меню вниз", "Menu xuống"},
    {"ACT_MENU_LEFT", "Menu left", "Меню влево", "Menu trái"},
    {"ACT_MENU_RIGHT", "Menu right", "Меню вправо", "Menu phải"},
    {"ACT_CONFIRM", "Confirm", "Выбор", "Chọn"},
    {"ACT_BACK", "Back", "Назад", "Quay lại"},
    // The stage's cards and the map screen
    {"NEXT_WAVE", "NEXT WAVE", "ВОЛНА", "ĐỢT TIẾP"},
    {"ENTER_DOOR", "ENTER", "ВОЙТИ", "VÀO"},
    {"COMBO", "COMBO", "КОМБО", "COMBO"},
    {"PAUSED", "PAUSED", "ПАУЗА", "TẠM DỪNG"},
    {"FIGHTER_STATS", "FIGHTER STATS", "СИЛЫ БОЙЦА", "CHỈ SỐ NHÂN VẬT"},
    {"RESUME", "RESUME", "ДАЛЬШЕ", "TIẾP TỤC"},
    {"MENU", "MENU", "МЕНЮ", "MENU"},
    {"GAME_OVER", "GAME OVER", "КОНЕЦ ИГРЫ", "THUA RỒI"},
    {"SCORE", "SCORE", "ОЧКИ", "ĐIỂM"},
    {"BEST", "BEST", "РЕКОРД", "KỶ LỤC"},
    {"ENEMIES", "ENEMIES", "ВРАГИ", "KẺ ĐỊCH"},
    {"BOSSES", "BOSSES", "БОССЫ", "TRÙM"},
    {"GOLD", "GOLD", "ЗОЛОТО", "VÀNG"},
    {"RETRY", "RETRY", "ЕЩЁ РАЗ", "CHƠI LẠI"},
    {"MAP_LEVELS", "MAP LEVELS", "КАРТА", "BẢN ĐỒ"},
    {"UNAVAILABLE", "Unavailable", "Недоступно", "Không có"},
    {"HOW_TO_PLAY", "HOW TO PLAY", "КАК ИГРАТЬ", "CÁCH CHƠI"},
    // {0}..{5}: the move, attack, jump, slide, skill and pause controls as bound (ControlsHelp).
    {"HOW_TO_PLAY_TEXT",
     "<b>Move</b>   {0}\n<b>Attack</b>   {1}, again to chain\n<b>Jump</b>   {2}, also off walls\n"
     "<b>Slide</b>   {3}, through attacks\n<b>Skill</b>   {4}, costs 20 mana\n<b>Potion</b>   +40 HP, five a stage\n"
     "<b>Pause</b>   {5}\n\nClear three waves and the boss,\nthen take the door.",
     "<b>Бег</b>   {0}\n<b>Атака</b>   {1}, ещё раз для серии\n<b>Прыжок</b>   {2}, и от стен\n"
     "<b>Подкат</b>   {3}, сквозь удары\n<b>Умение</b>   {4}, 20 маны\n<b>Зелье</b>   +40 HP, пять за бой\n"
     "<b>Пауза</b>   {5}\n\nОдолейте три волны и босса,\nзатем войдите в дверь.",
     "<b>Chạy</b>   {0}\n<b>Đánh</b>   {1}, bấm tiếp để nối đòn\n<b>Nhảy</b>   {2}, bật cả khỏi tường\n"
     "<b>Trượt</b>   {3}, lướt qua đòn\n<b>Kỹ năng</b>   {4}, tốn 20 mana\n<b>Bình máu</b>   +40 HP, năm bình một màn\n"
     "<b>Tạm dừng</b>   {5}\n\nVượt ba đợt quái và trùm,\nrồi bước qua cửa."},
    {"HOW_TO_PLAY_PAD_MOVE", "stick or {0}", "стик или {0}", "cần hoặc {0}"},
};

}  // namespace

// The table is filled during static initialisation and does not change afterwards, so the
// reference stays good while the program runs. Initialisers of globals in other source files must
// not call this or FindLabel, since the table may not be filled yet.
const std::vector<LabelText>& LabelTable() { return kLabels; }

// Scans the rows from the top and compares keys exactly, including case: "SHOP" is found, "shop"
// is not. The key comes without its leading '@'; GameManagerLanguage::Shown strips that first. If
// a key were entered twice, the upper row would win and the lower one would never show.
const LabelText* FindLabel(std::string_view key) {
    // The loop variable has to be a reference: the function returns its address, and the address
    // of a copy would dangle after the return.
    for (const LabelText& label : kLabels)
        if (label.key == key) return &label;
    // Callers must handle null. GameManagerLanguage then shows the key itself.
    return nullptr;
}

// Codes are compared exactly, so "ru" gives English just as an empty code does. The order of tests
// and the fallback mirror LanguageColumn; a language added to only one of them would mix two
// languages on screen.
std::string_view LabelIn(const LabelText& label, std::string_view code) {
    if (code == "VN") return label.vn;
    if (code == "RU") return label.ru;
    return label.en;
}

// Copies the text byte by byte and swaps each placeholder for its argument. Numbers may repeat or
// come in another order, which lets each language arrange its own sentence: "{0} was {1}: {1} is
// now {2}" with J, Jump and K gives "J was Jump: Jump is now K". Working on bytes is fine for
// UTF-8, because no byte of a multi-byte character equals a brace.
std::string FillLabel(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A placeholder is exactly three bytes, so "{10}" is not one and stays as text. The length
        // test comes first to keep both look-ahead reads inside the text, and still accepts a
        // placeholder at the very end. Where there is no placeholder, the index becomes
        // args.size(), which means plain text below. A character below '0' gives a negative
        // difference that turns into a huge unsigned index and fails the same test.
        const std::size_t index = i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}'
                                      ? static_cast<std::size_t>(text[i + 1] - '0')
                                      : args.size();
        if (index < args.size()) {
            // The argument goes straight to the output and is not scanned again, so braces inside
            // it stay as they are.
            out += *(args.begin() + index);
            // Skips two bytes, and the loop's own step skips the third. For "{0} Gold" with "50",
            // i goes from 0 to 2 and then to 3, the space, and the result is "50 Gold".
            i += 2;
        } else {
            // A number without an argument ends here too: "{2}" with two arguments is shown
            // literally.
            out += text[i];
        }
    }
    return out;
}
