/*
 * Finds the first thing that would keep a level from being finished and describes it in one line;
 * an empty string means nothing was found. CheckLevel hands the three waves to CheckWave, then
 * each enemy kind and last the boss to CheckTemplate. The search stops at the first fault, so a
 * level with several shows them one at a time.
 */
#include "scenes/LevelCheck.h"

#include <cstddef>

namespace {

std::string Fault(const std::string& file, const std::string& pointer, const std::string& reason) {
    return file + ": " + pointer + ": " + reason;
}

std::string CheckWave(const std::vector<int>& wave, const std::string& key, std::size_t kinds, const std::string& file) {
    const std::string pointer = "/" + key;
    if (wave.empty()) return Fault(file, pointer, "empty wave (it would never end)");
    // A shorter wave passes: with three kinds, {4, 2} is accepted and simply has no count for the
    // third.
    if (wave.size() > kinds)
        return Fault(file, pointer,
                     "counts for " + std::to_string(wave.size()) + " kinds, typeEnemy has " + std::to_string(kinds));
    for (std::size_t i = 0; i < wave.size(); ++i)
        if (wave[i] < 0) return Fault(file, pointer + "/" + std::to_string(i), "negative count");
    // Reading back() relies on the empty check above. Only the last count may not be 0: {0, 5}
    // passes, while {5, 0} in Wave1 is reported at /Wave1/1.
    if (wave.back() == 0)
        return Fault(file, pointer + "/" + std::to_string(wave.size() - 1),
                     "the last count is 0 (the wave would never end)");
    return {};
}

std::string CheckTemplate(const EnemyStatus& kind, const std::string& pointer, const std::string& file,
                          const TemplateExists& templateExists) {
    if (templateExists(kind.prefabsEnemy)) return {};
    return Fault(file, pointer + "/prefabsEnemy", "no template named \"" + kind.prefabsEnemy + "\"");
}

}  // namespace

std::string CheckLevel(const CreateLevelMap& level, const std::string& file, const TemplateExists& templateExists) {
    const std::pair<const std::vector<int>*, const char*> waves[] = {
        {&level.Wave1, "Wave1"}, {&level.Wave2, "Wave2"}, {&level.Wave3, "Wave3"}};
    for (const auto& [wave, key] : waves)
        if (std::string fault = CheckWave(*wave, key, level.typeEnemy.size(), file); !fault.empty()) return fault;
    for (std::size_t i = 0; i < level.typeEnemy.size(); ++i)
        if (std::string fault = CheckTemplate(level.typeEnemy[i], "/typeEnemy/" + std::to_string(i), file, templateExists);
            !fault.empty())
            return fault;
    return CheckTemplate(level.typeBoss, "/typeBoss", file, templateExists);
}
