/*
 * Logs a text only when inserting it into the set shows it is new.
 */
#include "engine/anim/WarnOnce.h"

#include "engine/core/Log.h"

namespace eng {

void WarnOnce::Warn(std::string text) {
    if (m_seen.insert(text).second) Log::Warning(text);
}

}  // namespace eng
