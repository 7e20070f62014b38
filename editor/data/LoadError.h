// The editor's message for a project file that could not be read.
#pragma once
#include <functional>

// Error box: "<path> の読み込みに失敗しました！" and the advice to copy the
// file of the same name from "default" to "data".
void ShowLoadError(const char* path);
// The project load's step for one file: load(path), and on failure the
// error box of ShowLoadError; its result.
bool LoadProjectFile(const char* path, const std::function<bool(const char*)>& load);
