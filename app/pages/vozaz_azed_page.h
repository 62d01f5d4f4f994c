#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "record/build_card.h"
#include "record/build_list.h"

class QComboBox;
class QLabel;
class QStackedWidget;

namespace talmora {

class ContentListClient;
class LazyStrip;
class LoadStateView;
class Pager;
struct ContentListResult;

// One server list's part of the page: spinner or failure, the strip of cards, a note
// on unreadable builds, and its pager.
class ServerBuildSection : public QWidget {
  Q_OBJECT
public:
  ServerBuildSection(BuildList list, BuildCardKind kind, QWidget* parent = nullptr);

  BuildList list() const { return list_; }
  BuildCardKind kind() const { return kind_; }
  Pager* pager() const { return pager_; }
  LoadStateView* loadState() const { return state_; }
  LazyStrip* strip() const { return strip_; }
  QLabel* note() const { return note_; }
  // Whether the strip (not the spinner or failure) shows.
  bool showsList() const;

  void showBusy();
  void showFailure(const QString& reason);
  void showPage(const BuildPage& page);

signals:
  void cardAction(const talmora::BuildCardModel& card, talmora::CardAction action);

private:
  BuildList list_;
  BuildCardKind kind_;
  QStackedWidget* stack_;
  LoadStateView* state_;
  LazyStrip* strip_;
  QLabel* note_;
  Pager* pager_;
  std::vector<BuildCardModel> cards_;
};

// The build browser: verified and shared builds of the content server, page by page
// and filtered by character, and the builds saved on this machine.
class VozazAzedPage : public QWidget {
  Q_OBJECT
public:
  explicit VozazAzedPage(QWidget* parent = nullptr);

  QString characterFilter() const { return filter_; }
  // As choosing an entry in the drop-down: every list is asked again.
  void setCharacterFilter(const QString& filter);

  QComboBox* filterBox() const { return filterBox_; }
  ServerBuildSection* verifiedSection() const { return verified_; }
  ServerBuildSection* sharedSection() const { return shared_; }
  QWidget* savedSection() const { return savedSection_; }
  LazyStrip* savedStrip() const { return savedStrip_; }

  // The card actions, one function each.
  void openLink(const BuildCardModel& card);
  void copyPanel(const BuildCardModel& card);
  void deletePanel(const BuildCardModel& card);

private:
  void load(ServerBuildSection* section);
  void loadSaved();
  // The red bar of a saved list that cannot be read.
  void reportUnreadableItems();
  void onCardAction(const BuildCardModel& card, CardAction action);

  QString filter_ = QStringLiteral("ALL");
  ContentListClient* client_;
  QComboBox* filterBox_;
  ServerBuildSection* verified_;
  ServerBuildSection* shared_;
  QWidget* savedSection_;
  LazyStrip* savedStrip_;
  std::vector<SavedEntry> saved_;
  std::vector<int> savedSlots_;
};

}  // namespace talmora
