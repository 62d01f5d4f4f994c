#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace talmora {

// The user's persistent state: typed access to the keys the program keeps.
// A written value is visible to the next read at once, and reaches the disk in a later
// turn of the event loop than the one that wrote it (or at sync()).
class Preferences {
public:
  // The user's native store, or an INI file at $TALMORA_PREFS_FILE when that is set.
  Preferences();
  // A store in the given file (tests, portable installs).
  explicit Preferences(const QString& path, QSettings::Format format = QSettings::IniFormat);

  // The process-wide store; replaceable so that tests run against a temporary file.
  static Preferences& instance();
  // Takes ownership; nullptr restores the default store on next use.
  static void setInstance(std::unique_ptr<Preferences> prefs);

  static constexpr const char* kSavedState = "savedstate";
  static constexpr const char* kUid = "uid";
  static constexpr const char* kItems = "items";
  static constexpr const char* kLastReviewDate = "last_review_date";
  static constexpr const char* kLocale = "locale";
  static constexpr const char* kSelectedThemeId = "selectedThemeId";
  static constexpr const char* kWindowGeometry = "windowGeometry";
  static constexpr const char* kWindowState = "windowState";

  std::optional<QString> savedState() const { return string(kSavedState); }
  void setSavedState(const QString& v) { setString(kSavedState, v); }

  std::optional<QString> uid() const { return string(kUid); }
  void setUid(const QString& v) { setString(kUid, v); }

  // The saved build records, oldest first: empty when absent, nothing when the stored
  // text is not a list of texts. A writer of the list leaves such a text as it is.
  std::optional<QStringList> storedItems() const;
  // As storedItems(), an unreadable list reading as empty.
  QStringList items() const;
  void setItems(const QStringList& v);

  std::optional<QString> lastReviewDate() const { return string(kLastReviewDate); }
  void setLastReviewDate(const QString& v) { setString(kLastReviewDate, v); }

  std::optional<QString> locale() const { return string(kLocale); }
  void setLocale(const QString& v) { setString(kLocale, v); }

  // The main window's geometry and state (QWidget::saveGeometry, QMainWindow::saveState);
  // empty when never stored.
  QByteArray windowGeometry() const;
  QByteArray windowState() const;
  void setWindowLayout(const QByteArray& geometry, const QByteArray& state);

  // Absent when never stored or when the stored value is not an integer.
  std::optional<int> selectedThemeId() const;
  void setSelectedThemeId(int id);

  // Generic typed access for the same store.
  std::optional<QString> string(const QString& key) const;
  void setString(const QString& key, const QString& value);
  bool contains(const QString& key) const;
  void remove(const QString& key);

  // Writes pending changes to disk.
  void sync();
  QString fileName() const;
  // The folder of the store's file; the program's data folder for a store that is no file.
  QString folder() const;

private:
  std::unique_ptr<QSettings> settings_;
};

// Why a writer of `items` wrote nothing: the stored list cannot be read.
const char* unreadableItemsReason();

}  // namespace talmora
