#pragma once

#include "driving/cab/FuehrerstandBearbeitung.h"
#include "driving/cab/FuehrerstandBild.h"
#include "driving/cab/FuehrerstandMaus.h"

#include <QWidget>

#include <functional>
#include <memory>

// The cab panel on the main window: laid over the client area above the 3D view, it shows the panel's
// picture, whose windscreen lets the 3D view show through, and tells where the 3D view belongs. The main
// window creates it over its client area, raises it, and places the 3D view where fenster3DGeaendert says.
namespace tavo {

class TZug;

class FuehrerstandAnzeige : public QWidget, public Bearbeitungsflaeche {
public:
    // The cab files lie in `programmverzeichnis`.
    explicit FuehrerstandAnzeige(Programmordner programmverzeichnis, QWidget* eltern = nullptr);
    ~FuehrerstandAnzeige() override;

    // The driven train's cab; `aufgegleist` shows it at once, else once FuehrerstandEinblenden is called.
    void ZugUebernehmen(const TZug& zug, bool aufgegleist);
    void ZugUebernehmen(const TFuehrerstandsZug& zug, bool aufgegleist);
    // No train is driven any more: the panel is empty and the 3D view takes the whole area.
    void Freigeben();
    void FuehrerstandEinblenden();
    // The cab file opened in the edit mode: its elements are moved, resized and edited with the mouse
    // until a train's cab is taken over or the panel is freed.
    void Bearbeiten(const std::string& datei);
    FuehrerstandBearbeitung* bearbeitung() { return bearbeitung_.get(); }
    // After an edit: every element laid out and painted again, and the 3D view told where its lamp now is.
    void Neuzeichnen() override;
    QWidget& flaeche() override { return *this; }
    void StreckenblickAnordnen();
    // One frame of the driven train: only what changed is drawn again.
    void Bild(const Fuehrerstandstakt& takt);

    FuehrerstandBild& panel() override { return panel_; }
    // Driving with the mouse on the cab; presses on no control reach the widget beneath.
    FuehrerstandMaus& maus() { return maus_; }
    // Called with the 3D view's rectangle in this widget's pixels whenever it changes.
    std::function<void(const QRect&)> fenster3DGeaendert;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void fenster3DMelden();
    void bearbeitungBeenden();

    FuehrerstandBild panel_;
    FuehrerstandMaus maus_{panel_.fuehrerstand(), *this};
    std::unique_ptr<TFuehrerstandsZug> sicht_;
    std::unique_ptr<FuehrerstandBearbeitung> bearbeitung_;
    QRect fenster3D_;
};

} // namespace tavo
