/*
 * Copies the text and size to the label and rectangle once, on Awake; a missing one is skipped.
 */
#include "screens/UINotice.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UINotice::Awake() {
    if (textContents) textContents->text = contents;
    if (auto* rect = GetObject().GetComponent<eng::RectTransform>()) rect->sizeDelta = size;
}
