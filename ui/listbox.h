#pragma once
// A pick-only list of texts that starts with no choice and raises changed() exactly
// when the shown text changes, whether chosen by code or by the user. (A plain
// QComboBox selects the first item it receives and signals on index changes.)
#include <QComboBox>
#include <QStringList>

namespace kavorin::ui {

class KListBox : public QComboBox {
    Q_OBJECT
public:
    explicit KListBox(QWidget* parent = nullptr);

    void clearItems();
    void addItemText(const QString& text);
    void setItemTexts(const QStringList& texts);   // replaces the items, keeps no choice
    QStringList itemTexts() const;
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
