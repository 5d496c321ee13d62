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

// Runs fn; returns false when it raised an error (which has then been shown).
template <typename Fn>
bool runGuarded(QWidget* parent, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        showStandardError(parent, QString::fromUtf8(e.what()));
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
