/*
 * Ties each level component class to the name that content gives in its "type" field. Types with
 * settings of their own also pass a ReadFields function, and the others register the name alone.
 * The names are part of the content format, so changing one here means changing the content that
 * uses it.
 */
#include "game/level/LevelRegistry.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/level/BaseHand.h"
#include "game/level/BaseMap.h"
#include "game/level/CamColor.h"
#include "game/level/CameraControl.h"
#include "game/level/CameraFollow.h"
#include "game/level/ChildCollisionEvent.h"
#include "game/level/ChildTriggerEvent.h"
#include "game/level/CustomTriggerEvent.h"
#include "game/level/DayGameControl.h"
#include "game/level/FangPi.h"
#include "game/level/Gravity2DControl.h"
#include "game/level/GravityControl.h"
#include "game/level/KingGameControl.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/level/NormalAnimatorCB.h"
#include "game/level/ParallaxBackground.h"
#include "game/level/Pot.h"

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  // The day and king modes derive from MainGameControl but need entries of their own, since the
  // name in the content decides whose InitMap runs.
  registry.Register<MainGameControl>("MainGameControl");
  registry.Register<DayGameControl>("DayGameControl");
  registry.Register<KingGameControl>("KingGameControl");
  registry.Register<BaseHand>("BaseHand");
  registry.Register<Meat>("Meat");
  registry.Register<ChildCollisionEvent>("ChildCollisionEvent");
  registry.Register<Pot>("Pot");
  registry.Register<BaseMap>("BaseMap", BaseMap::ReadFields);
  registry.Register<CameraControl>("CameraControl");
  registry.Register<CamColor>("CamColor");
  registry.Register<ParallaxBackground>("ParallaxBackground", ParallaxBackground::ReadFields);
  // CameraFollow, FangPi and CustomTriggerEvent only store path strings in ReadFields and resolve
  // them in Awake, so their fields have to be read before Awake runs.
  registry.Register<CameraFollow>("CameraFollow", CameraFollow::ReadFields);
  registry.Register<FangPi>("FangPi", FangPi::ReadFields);
  registry.Register<CustomTriggerEvent>("CustomTriggerEvent", CustomTriggerEvent::ReadFields);
  // Both gravity types read a field called "Value", but only GravityControl scales by mass, so
  // swapping the names changes how heavy bodies move.
  registry.Register<Gravity2DControl>("Gravity2DControl", Gravity2DControl::ReadFields);
  registry.Register<GravityControl>("GravityControl", GravityControl::ReadFields);
  registry.Register<ChildTriggerEvent>("ChildTriggerEvent");
  registry.Register<NormalAnimatorCB>("NormalAnimatorCB");
}

}  // namespace game
