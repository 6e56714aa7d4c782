/*
 * Forwards each button's click to the static Localization handler, so neither button holds any
 * state.
 */
#include "localization/language_buttons.h"

#include "localization/localization.h"

namespace localization {

void EnglishButton::OnButtonClick() {
    Localization::OnEnglishButtonClick();
}
void RussianButton::OnButtonClick() {
    Localization::OnRussianButtonClick();
}

}  // namespace localization
