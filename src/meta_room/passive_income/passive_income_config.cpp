/*
 * Ties the five tuning numbers to the keys they are listed under, so renaming a key here means
 * renaming it in the stored config too.
 */
#include "meta_room/passive_income/passive_income_config.h"

namespace skrivo {

void PassiveIncomeConfig::Describe(platform::FieldList<PassiveIncomeConfig>& fields) {
    fields.Add("defaultValue", &PassiveIncomeConfig::defaultValue);
    fields.Add("valueStep", &PassiveIncomeConfig::valueStep);
    fields.Add("defaultLimit", &PassiveIncomeConfig::defaultLimit);
    fields.Add("limitStep", &PassiveIncomeConfig::limitStep);
    fields.Add("timeStepMinutes", &PassiveIncomeConfig::timeStepMinutes);
}

}  // namespace skrivo
