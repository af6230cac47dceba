#pragma once
// The home screen's reward layer: the share ladder, the New Year ladder, the daily tasks and
// the sign-in sheet. One call registers their panels and entry components with the content
// registry; the home screen's entries open them by name (HomeScreens).
//
//   SharePanel, YearPanel, DayTaskPanel, SignPanel    (panels)
//   BaseRewardItem, DayTaskItem                       (entries and rows)

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterRewardScreens(engine::ComponentRegistry& registry);

}  // namespace game
