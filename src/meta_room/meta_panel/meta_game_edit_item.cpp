/*
 * Connects the button's click to OnEditButtonClick, which sends the item's id to OnEditEvent;
 * removing the handler first keeps one subscription if Awake repeats.
 */
#include "meta_room/meta_panel/meta_game_edit_item.h"

#include "platform/ui/button.h"

namespace skrivo {

void MetaGameEditItem::Describe(platform::FieldList<MetaGameEditItem>& fields) {
    fields.Add("m_uiId", &MetaGameEditItem::m_uiId);
    fields.Add("m_button", &MetaGameEditItem::m_button);
}

void MetaGameEditItem::Awake() {
    if (m_button == nullptr) return;
    auto onClick = platform::Delegate<void()>::Bind(this, &MetaGameEditItem::OnEditButtonClick);
    m_button->OnClick -= onClick;
    m_button->OnClick += onClick;
}

}  // namespace skrivo
