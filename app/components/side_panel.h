#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "services/catalogue_access.h"

class QAbstractButton;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QVBoxLayout;

namespace talmora {

class ImageView;
class ListTile;

// The drawer's content: notices, links, online pages, the data-source switch,
// the characters and the interface languages. Built once and kept: refresh() brings it
// up to date before each opening.
class SidePanel : public QWidget {
  Q_OBJECT
public:
  explicit SidePanel(QWidget* parent = nullptr);

  // Object names of the entries from top to bottom (for tests and the layout).
  QStringList entryNames() const;
  // The character entries shown, in order.
  std::vector<std::string> shownCharacters() const;
  bool characterEnabled(const std::string& id) const;
  // Whether character details are still being read in spare turns.
  bool loadingDetails() const { return !pendingLoads_.empty(); }

  // The character selection of a tap on an enabled entry.
  void selectCharacter(const std::string& id);
  // Turns the data-source switch.
  void setCnMode(bool on);
  QString dataSourceTitle() const;

  // The notices dialog.
  void showNotificationPopup();
  // Builds the entries again in the current language.
  void retranslate();
  // Shows the current state: the entries are built again when what they are made of
  // changed (language, notices, version, unreleased characters); the avatar, the switch
  // and the enabled characters follow in place. It shows from the top.
  void refresh();

private:
  struct CharacterRow {
    CharacterListEntry entry;
    QWidget* row = nullptr;
  };

  void build();
  QWidget* addEntry(const QString& name, QWidget* leading, const QString& title, const QString& subtitle,
                    const QString& subtitleColor, std::function<void()> onTap);
  QWidget* glyphLeading(int glyph);
  void addHeading(const QString& name, const QString& text);
  void loadNextCharacter();
  void updateCharacterRow(const std::string& id);
  void showAvatar(const std::string& id);
  // What the entries are built from, beyond the state refresh() follows in place.
  QStringList shape() const;

  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  ImageView* avatar_ = nullptr;
  QAbstractButton* cnSwitch_ = nullptr;
  ListTile* cnTile_ = nullptr;
  std::string avatarShown_;
  QStringList builtShape_;
  std::vector<CharacterRow> characters_;
  std::vector<std::string> pendingLoads_;
};

}  // namespace talmora
