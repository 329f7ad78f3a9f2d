#pragma once
// What every fuzz target shares (each links the logic library only): a headless application, a scratch folder standing in for the
// program, preferences and data folders, dialogs answered silently, and the stability check.
#include "platform/folderitem.h"
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace qorfuzz {

// Once per process: the application, the scratch folder and the silent dialogs.
void Init();
// The scratch folder (program folder, preferences folder and data folders in one).
platform::FolderItem Scratch();
// Module state reset, with the paths pointing into the scratch folder: ClassPath holds the
// class "Fuzz", CommentsPath the comment base "Fuzz", both folders present.
void ResetModule();

QByteArray Bytes(const uint8_t* data, size_t size);
void WriteFile(const platform::FolderItem& file, const QByteArray& bytes);
QByteArray ReadFile(const platform::FolderItem& file);

// Fails the run (libFuzzer keeps the input) when the second write differs from the first.
void CheckStable(const char* format, const QByteArray& first, const QByteArray& second);

} // namespace qorfuzz
