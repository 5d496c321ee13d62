#pragma once
// A pick-only list of texts that starts with no choice and raises changed() exactly
// when the shown text changes, whether chosen by code or by the user. (A plain
// QComboBox selects the first item it receives and signals on index changes.)
//
// The rule in full: shownText() is the chosen item's text, "" when nothing is chosen,
// and changed() is emitted exactly when shownText() takes a different value:
// - choose(i), a pick from the popup, the arrow keys or the wheel emit when the item's
//   text differs from the text shown before (choosing another item with the same
//   text, or the shown item again, emits nothing);
// - choose(-1) or any position out of range changes nothing and emits nothing, so in
//   an empty list nothing is ever emitted;
// - adding items never chooses one: a list without a choice keeps none;
// - clearItems(), setItemTexts() and removing the chosen item leave no choice, so the
//   shown text becomes "" and changed() is emitted once when something was shown; a
//   handler then finds chosen() == -1 (and must do nothing for it). Choosing after a
//   refill therefore compares with "" and emits for any non-empty text: refilling a
//   list and choosing the item it showed before raises the event again, so its
//   handler runs with the refilled items;
// - removing an item that is not chosen keeps the shown text and emits nothing.
#include <QComboBox>
#include <QProxyStyle>
#include <QStringList>

namespace kavorin::ui {

// The lists' style: the application's style (named by baseKey), except that the popup
// drops down as a list of maxVisibleItems() rows; Fusion would show a menu of every item.
class ListBoxStyle : public QProxyStyle {
public:
    explicit ListBoxStyle(const QString& baseKey);
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

class KListBox : public QComboBox {
    Q_OBJECT
public:
    explicit KListBox(QWidget* parent = nullptr);

    void clearItems();
    void addItemText(const QString& text);
    void setItemTexts(const QStringList& texts);  // replaces the items, keeps no choice
    QStringList itemTexts() const;
    // Throws ListIndexError for a position out of range.
    void removeItemAt(int index);
    int itemCount() const { return count(); }

    // The chosen position, -1 when none; choosing -1 or out of range shows nothing new.
    int chosen() const { return currentIndex(); }
    void choose(int index);
    QString shownText() const { return shown_; }

signals:
    void changed();

private:
    void syncShown();
    QString shown_;
    bool internal_ = false;
};

}  // namespace kavorin::ui
