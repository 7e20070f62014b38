// Value-name tables of the fields that palette entries share: static arrays in
// value order, each ended by an empty string. The editor's choice lists are
// filled from them; the game itself uses only the switch names.
#pragma once

// Inherit kind, by where the entry sits: a placed object, a stage palette
// entry, the third variant (no common palette), a common palette entry.
extern const char* const InheritKindNames[];
extern const char* const InheritKindNamesStage[];
extern const char* const InheritKindNamesOther[];
extern const char* const InheritKindNamesCommon[];
// Palette references (the item a block gives): any palette / common only.
extern const char* const PaletteRefNames[];
extern const char* const PaletteRefNamesCommon[];
// Palette choice: stage palette first.
extern const char* const PaletteChoiceNames[];
// Graphic source: the sheet a graphic number refers to (two identical tables).
extern const char* const GraphicSourceNames[];
extern const char* const GraphicSourceNames2[];
// "OFF" / "ON" (two identical tables).
extern const char* const SwitchNames[];
extern const char* const SwitchNames2[];
// Mark display.
extern const char* const DisplayNames[];
