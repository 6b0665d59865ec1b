// The effect templates of the hero's skills, one for each row of the skill table that a cast
// creates: the thunderstorm's circle, the purple meteor's burning ground, the shockwave's flying
// arc and the rage's aura. The scene gives each its picture and contact area from the row; the
// row's factory adds the skill's own component. The storm and the meteor end when their
// animation calls damage_Self.
#include <utility>

#include "engine/bodies.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "scene/layers.hpp"
#include "scene/town_parts.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_table.hpp"

namespace ck {

const engine::Template* DefaultTemplates::skill_effect(SkillId id) const {
  switch (id) {
    case SkillId::雷暴:
      return &thunderstorm;
    case SkillId::紫流星:
      return &purple_meteor;
    case SkillId::冲击波:
      return &shockwave;
    case SkillId::狂怒:
      return &rage;
    case SkillId::虚无之炎:
      break;
  }
  return nullptr;
}

engine::Template* DefaultTemplates::skill_effect(SkillId id) {
  return const_cast<engine::Template*>(std::as_const(*this).skill_effect(id));
}

namespace town {

void build_skill_effect(engine::GameObject& root, const SkillRow& row) {
  const SkillEffectSpec& e = row.effect;
  auto& sprite = root.add_component<engine::SpriteRenderer>();
  sprite.sprite = e.sprite;
  sprite.color = e.tint;
  sprite.sorting_order = e.sorting_order;
  const float size = e.drawn_size();
  root.transform.scale = {size, size};
  if (e.radius > 0 || e.half_extents.x > 0) {
    root.layer = kLayerSkill;
    auto& area = root.add_component<engine::TriggerArea>();
    area.layer = kLayerSkill;
    if (e.radius > 0) {
      area.radius = e.radius;
    } else {
      area.shape = engine::AreaShape::box;
      area.half_extents = e.half_extents;
    }
  }
  // What flies is pushed once, on a body as deep as its arc.
  if (row.cast == SkillCast::launched) root.add_component<engine::Body>().radius = e.half_extents.y;
  row.add_effect(root, root.scene().records().get<ActiveSkill_SO>(row.key));
}

void make_skill_templates(DefaultTemplates& t) {
  for (const SkillRow& row : kSkillTable)
    if (engine::Template* slot = t.skill_effect(row.skill))
      *slot = engine::Template{
          row.key, [&row](engine::GameObject& root) { build_skill_effect(root, row); }, {}, true};
}

}  // namespace town
}  // namespace ck
