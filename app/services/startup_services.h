#pragma once

#include <QString>

#include <string>

namespace talmora {

// The core steps behind the session's start task and autosave.

// Loads the catalogue and the buff pool, raising the three loaded flags in turn.
// Throws when the buff pool cannot be loaded.
void runCatalogueLoad();

// The build record of the current state, JSON-encoded.
std::string exportBuildRecordText();

// Restores an autosaved build record text: a text that begins with "{" is decoded,
// its character and weapon details are read and set, and the whole record is
// applied; any other text means no stored build, and the current character's and
// its default weapon's details are read. Throws when the text cannot be applied.
void restoreSavedBuild(const QString& text);

// Writes a stored build text that could not be restored to a new file beside the
// preferences ("unrestored-build-<date>-<time>.json"), so that the autosave may then
// replace it in the store. Returns the file's path, or "" when it could not be written.
QString keepUnrestoredBuild(const QString& text);

}  // namespace talmora
