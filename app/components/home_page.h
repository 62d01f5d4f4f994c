#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace talmora {

class MainFrame;
class Session;

// The window's home: holds the main frame, starts the session's start task once it is
// on screen and shows the bars the session asks for; asks for the version and notices
// and calls the visit counter.
class HomePage : public QWidget {
  Q_OBJECT
public:
  HomePage(const QString& title, Session& session, QWidget* parent = nullptr);
  ~HomePage() override;

  QString title() const { return title_; }
  MainFrame* mainFrame() const { return frame_; }

  // The start task: version fetch (not awaited), then the session's start.
  void init();
  // One request to the visit counter.
  void counter();
  // The version and notice requests.
  void fetchserverversion();

signals:
  void serverInfoFetched();
  void counterAnswered();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void openImportUid();
  void startInit();

  QString title_;
  Session& session_;
  MainFrame* frame_;
  bool initStarted_ = false;
};

// Opens the UID import dialog; set by the UID import's owner (the default does nothing).
void setImportUidHandler(std::function<void(QWidget* home)> handler);

}  // namespace talmora
