#pragma once
// Every handler runs through guarded(): an error it raises is shown in the standard
// error box (title = application title, error icon, "OK", full-stop rule) and never
// reaches the event loop.
#include <QWidget>
#include <exception>
#include <utility>

namespace kavorin::ui {

// Shows the standard error box for an exception's message.
void showStandardError(QWidget* parent, const QString& message);

// The text the user sees for an error: its message, except that a bad index caught by
// the standard library reads as the program's range error ("Fehler bei Bereichsprüfung").
QString errorMessage(const std::exception& error);

// Runs fn; returns false when it raised an error (which has then been shown).
template <typename Fn>
bool runGuarded(QWidget* parent, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        showStandardError(parent, errorMessage(e));
    } catch (...) {
        showStandardError(parent, QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

// A slot for connect(): runs the member function of obj through runGuarded.
template <typename Obj, typename... Args>
auto guarded(Obj* obj, void (Obj::*method)(Args...)) {
    return [obj, method](Args... args) { runGuarded(obj, [&] { (obj->*method)(args...); }); };
}

}  // namespace kavorin::ui
