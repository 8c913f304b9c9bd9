/*
 * Reads and writes the members common to saved items through one archive description.
 */
#include "player_data/item.h"

namespace skrivo {

void Item::DescribeItem(platform::JsonArchive& archive, bool& isEquipable) {
    archive.Member("Id", m_id);
    archive.Member("IsEquipable", isEquipable);
    archive.Member("ReactiveValue", m_reactiveValue);
    if (archive.IsWriting()) {
        archive.Member("Value", _value);
        return;
    }
    // If the stored ReactiveValue and Value differ, Value wins.
    double value = _value;
    archive.Member("Value", value);
    SetValue(value);
}

}  // namespace skrivo
