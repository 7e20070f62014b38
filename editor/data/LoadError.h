// The editor's message for a project file that could not be read.
#pragma once

// Error box: "<path> の読み込みに失敗しました！" and the advice to copy the
// file of the same name from "default" to "data".
void ShowLoadError(const char* path);
