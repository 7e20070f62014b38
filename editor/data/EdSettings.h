// The editor's settings of the shared record classes, applied first at
// start-up: the data version 666, texts keep their carriage returns (the game
// strips them), flows marked for test play only are kept on load (the game
// drops them), the two system scroll switches of the flow vocabulary get
// their texts, and palette lists shorter than two entries get the project
// options' default entry at index 1.
#pragma once

void ApplyEditorRecordSettings();
