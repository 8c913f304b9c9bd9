/*
 * Lists the gun, aim, trigger and glow members by name so that a level template can fill them in;
 * the class adds no behaviour, and its getters return null for whatever the template leaves unset.
 */
#include "colouring/pencil_gun_components_storage.h"

#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_shooting_trigger.h"
#include "colouring/pencils_gun_aim.h"
#include "platform/templates/fields.h"

namespace skrivo {

void PencilGunComponentsStorage::Describe(platform::FieldList<PencilGunComponentsStorage>& fields) {
    fields.Add("m_pencilGun", &PencilGunComponentsStorage::m_pencilGun);
    fields.Add("m_aim", &PencilGunComponentsStorage::m_aim);
    fields.Add("m_shootingTrigger", &PencilGunComponentsStorage::m_shootingTrigger);
    fields.Add("m_illuminationFx", &PencilGunComponentsStorage::m_illuminationFx);
    fields.Add("m_illuminationRoot", &PencilGunComponentsStorage::m_illuminationRoot);
}

}  // namespace skrivo
