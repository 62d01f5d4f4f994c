#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "options/options_model.h"

class QVBoxLayout;

namespace talmora {

class Chip;
class NumberField;

// What the user did to a control; the owner runs the control's handler.
struct OptionHandlers {
  std::function<void(const options::Control&)> tap;
  std::function<void(const options::Control&, qint64 item)> choose;
  std::function<void(const options::Control&, double position)> slide;
  std::function<void(const options::Control&, bool on)> check;
  // A field's text as the user left it (filtered by the field rules).
  std::function<void(const options::Control&, const QString& text)> edit;
  // The text a field shows when it is made; the model's start text when unset.
  std::function<QString(const options::ControlModel&)> fieldText;

  // Handlers that run each control's action (options/actions.h), no field text kept.
  static OptionHandlers actions();
  // The same, keeping each field's text in `texts` by edited value: a field starts
  // from its kept text, else from its start text, and an edit keeps what was typed.
  static OptionHandlers keepingTexts(std::unordered_map<std::string, QString>& texts);
};

// Draws option-control models: rows that wrap, lines, columns, gaps, headings and
// the controls themselves (chips, number fields, drop-downs, sliders, check boxes).
// setNodes() updates the shown widgets in place, by key: a control keeps its widget
// while its key and kind stay, so a field being typed in or a slider being dragged
// survives a refresh. A widget whose key goes serves a new key of the same shape
// (chips, check boxes, groups, headings, gaps); others are made or dropped where keys
// come or go. A field's text is never rewritten from the model; only setFieldText()
// sets it.
// While the view sits in a hidden box (a closed tile), its widgets are made when the
// box is shown or when one of the lookups below asks for them.
class OptionsView : public QWidget {
  Q_OBJECT
public:
  explicit OptionsView(OptionHandlers handlers, QWidget* parent = nullptr);
  ~OptionsView() override;

  void setNodes(const std::vector<options::NodeModel>& nodes);
  // Shows every text again in the interface language.
  void retranslate();

  // The shown widget of a key; nullptr when none shows.
  QWidget* widget(std::string_view key) const;
  // The shown field that edits a value; nullptr when none shows.
  NumberField* field(std::string_view valueName) const;
  // Every shown chip, in display order.
  std::vector<Chip*> chips() const;
  // Sets a shown field's text (no edit is reported); false when none shows.
  bool setFieldText(std::string_view valueName, const QString& text);
  // How many widgets have been made so far.
  int madeWidgets() const {
    build();
    return made_;
  }
  // Makes the widgets of nodes kept while hidden.
  void build() const;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class OptionNodeList;

  // True while a parent below the window is hidden on purpose.
  bool inHiddenBox() const;

  OptionHandlers handlers_;
  std::unique_ptr<class OptionNodeList> list_;
  std::vector<options::NodeModel> shown_;  // the nodes last given, applied or pending
  int made_ = 0;
  // Nodes not shown yet, and the parents watched for their showing.
  mutable std::optional<std::vector<options::NodeModel>> pending_;
  mutable std::vector<QPointer<QWidget>> watched_;
};

}  // namespace talmora
