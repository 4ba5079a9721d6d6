/*
 * Registers the UI's component types with the shared type registry one by one, then the font
 * loader.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

// A component added to the UI needs its own line here; nothing is found by discovery.
void RegisterUiTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<Canvas>();
  types.Register<RectTransform>();
  types.Register<CanvasGroup>();
  types.Register<Image>();
  types.Register<Text>();
  types.Register<Button>();
  types.Register<Slider>();
  types.Register<InputField>();
  types.Register<RectMask>();
  types.Register<ScrollRect>();
  types.Register<ToggleGroup>();
  types.Register<Toggle>();
  types.Register<RectPadding>();
  types.Register<PortraitLayout>();
  types.Register<HorizontalLayoutGroup>();
  types.Register<VerticalLayoutGroup>();
  // Font is not among the types registered above; it comes in through its own loader instead.
  Font::RegisterLoader();
}
