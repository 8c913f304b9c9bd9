#pragma once
// A dictionary that templates can hold: two parallel lists, keyData and valueData. The owner
// calls OnAfterDeserialize once its fields are set (in Awake) and OnBeforeSerialize before it
// writes them back.
//
//   {"type": "TutorialHands", "m_hands": {"keyData": ["tap", "drag"], "valueData": [{"ref": "h1"}, {"ref":
//   "h2"}]}}

#include <map>
#include <vector>

#include "platform/templates/fields.h"

namespace skrivo {

template <typename K, typename V>
class SerializedDictionary : public std::map<K, V> {
public:
    static void Describe(platform::FieldList<SerializedDictionary>& fields) {
        fields.Add("keyData", &SerializedDictionary::keyData);
        fields.Add("valueData", &SerializedDictionary::valueData);
    }

    // Both lists hold every pair, in the dictionary's order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    // The dictionary holds key i -> value i for every index both lists have; a repeated key
    // keeps the later value.
    void OnAfterDeserialize() {
        this->clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
            (*this)[keyData[i]] = valueData[i];
        }
    }

    std::vector<K> keyData;
    std::vector<V> valueData;
};

}  // namespace skrivo
