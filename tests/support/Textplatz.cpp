/*
 * Checks a shown window for texts that do not fit. Pruefung measures what each label, button,
 * group title, tab, header section and table or tree cell needs, against the room sichtbarerTeil
 * leaves it, and records one line per finding. Only visible widgets of the same window are
 * checked, so the window must be laid out and shown. abgeschnitteneTexte returns the findings and
 * abgeschnitteneTexteBericht joins them with newlines; an empty result means nothing was found cut
 * off.
 */
#include "support/Textplatz.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tavo::testing {
namespace {

// The part of `w` its parents leave on the screen, in its own coordinates. Inside a scroll area the user
// scrolls to what lies beyond the viewport: the clipping stops there.
QRect sichtbarerTeil(const QWidget& w) {
    const QWidget* fenster = w.window();
    // Starts from w's rectangle in window coordinates and intersects it with each ancestor's
    // rectangle.
    QRect teil(w.mapTo(fenster, QPoint(0, 0)), w.size());
    for (const QWidget* a = w.parentWidget(); a; a = a->parentWidget()) {
        // Stopping at a viewport means content scrolled out of view still counts as room.
        if (const auto* flaeche = qobject_cast<const QAbstractScrollArea*>(a->parentWidget());
            flaeche && flaeche->viewport() == a)
            break;
        teil &= QRect(a->mapTo(fenster, QPoint(0, 0)), a->size());
        // A window's parentWidget can be another window; stopping here keeps the owner from
        // clipping it.
        if (a == fenster)
            break;
    }
    // Shifted back so the origin is w's top-left corner. Worked example: a 100 px label whose
    // parent cuts off its right 20 px yields width 80.
    return teil.translated(-w.mapTo(fenster, QPoint(0, 0)));
}

QString einzeilig(QString text) {
    // Newlines become ⏎, and texts over 60 characters become 57 plus three dots, so each finding
    // stays on one line.
    text.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

class Pruefung {
public:
    explicit Pruefung(const QWidget& fenster) : fenster_(fenster) {}

    std::vector<std::string> befunde;

    // Screen fit is checked first, then the window, then visible descendants whose window is
    // fenster_, which leaves out dialogs parented to it.
    void alles() {
        fensterAufDemSchirm();
        widget(fenster_);
        for (const QWidget* w : fenster_.findChildren<const QWidget*>())
            if (w->isVisible() && w->window() == &fenster_)
                widget(*w);
    }

private:
    void melden(const QWidget& w, const QString& was, const QString& text, int braucht, int hat,
                const char* mass = "breit") {
        std::ostringstream s;
        // Each finding reads: window class > widget class [objectName]: kind "text" braucht N px
        // breit or hoch, hat M.
        s << fenster_.metaObject()->className() << " > " << w.metaObject()->className();
        if (!w.objectName().isEmpty())
            s << ' ' << w.objectName().toStdString();
        s << ": " << was.toStdString() << " \"" << einzeilig(text).toStdString() << "\" braucht " << braucht
          << " px " << mass << ", hat " << hat;
        befunde.push_back(s.str());
    }

    void fensterAufDemSchirm() {
        const QScreen* schirm = fenster_.screen();
        if (!schirm)
            return;
        const QRect flaeche = schirm->availableGeometry();
        const QRect rahmen = fenster_.frameGeometry();
        // The frame includes the title bar, and the whole of it must lie in the screen's available
        // area. With no screen nothing is checked.
        if (!flaeche.contains(rahmen)) {
            std::ostringstream s;
            s << fenster_.metaObject()->className() << ": reicht über den Schirm hinaus (" << rahmen.x()
              << ',' << rahmen.y() << ' ' << rahmen.width() << 'x' << rahmen.height() << " auf "
              << flaeche.width() << 'x' << flaeche.height() << ')';
            befunde.push_back(s.str());
        }
    }

    void widget(const QWidget& w) {
        // Only the first matching type is measured, and widgets of other types are not checked at
        // all.
        if (const auto* label = qobject_cast<const QLabel*>(&w))
            beschriftung(*label);
        else if (const auto* knopf = qobject_cast<const QAbstractButton*>(&w))
            schaltflaeche(*knopf);
        else if (const auto* gruppe = qobject_cast<const QGroupBox*>(&w))
            gruppenTitel(*gruppe);
        else if (const auto* reiter = qobject_cast<const QTabBar*>(&w))
            reiterleiste(*reiter);
        else if (const auto* kopf = qobject_cast<const QHeaderView*>(&w))
            kopfzeile(*kopf);
        else if (const auto* tabelle = qobject_cast<const QTableView*>(&w))
            zellen(*tabelle);
        else if (const auto* baum = qobject_cast<const QTreeView*>(&w))
            zellen(*baum);
    }

    void beschriftung(const QLabel& label) {
        const QString text = label.text();
        // Empty labels and labels showing a pixmap are skipped.
        if (text.isEmpty() || !label.pixmap().isNull())
            return;
        const QRect teil = sichtbarerTeil(label);
        const QFontMetrics fm = label.fontMetrics();
        // The space inside frame, margins and indent, as the label lays its text out.
        int einzug = label.indent();
        // A negative indent with a frame stands for an automatic indent of half an 'x' width minus
        // the margin.
        if (einzug < 0 && label.frameWidth())
            einzug = fm.horizontalAdvance(QLatin1Char('x')) / 2 - label.margin();
        const Qt::Alignment ausrichtung = label.alignment();
        // The indent narrows the room only when the text is aligned left or right.
        const int seitlich = (ausrichtung & (Qt::AlignLeft | Qt::AlignRight)) && einzug > 0 ? einzug : 0;
        // verdeckt is the width the parents clip away. Worked example: contentsRect 200, margin 2,
        // no indent, 30 clipped gives a room of 200 − 4 − 30 = 166.
        const int verdeckt = label.width() - teil.width();
        const int breite = label.contentsRect().width() - 2 * label.margin() - seitlich - verdeckt;
        const int hoehe =
            label.contentsRect().height() - 2 * label.margin() - (label.height() - teil.height());

        // Rich text is measured by a QTextDocument with the label's font and no margin. With word
        // wrap it is laid out to the room's width (at least 1).
        const bool reich = label.textFormat() == Qt::RichText ||
                           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize braucht;
        if (reich) {
            QTextDocument dokument;
            dokument.setDefaultFont(label.font());
            dokument.setDocumentMargin(0);
            dokument.setHtml(text);
            if (label.wordWrap())
                dokument.setTextWidth(std::max(1, breite));
            braucht = QSize(int(std::ceil(dokument.idealWidth())), int(std::ceil(dokument.size().height())));
        } else {
            // With a buddy the text is measured with TextShowMnemonic, so an ampersand is taken as
            // a marker.
            const int flaggen = label.buddy() ? Qt::TextShowMnemonic : 0;
            braucht = label.wordWrap()
                          ? fm.boundingRect(QRect(0, 0, std::max(1, breite), 100000),
                                            flaggen | Qt::TextWordWrap | Qt::TextExpandTabs, text)
                                .size()
                          : fm.size(flaggen | Qt::TextExpandTabs, text);
        }
        // Width is checked first: a text both too wide and too tall gives one width finding. Rich
        // text is reported as its plain text.
        if (braucht.width() > breite)
            melden(label, QStringLiteral("Label"),
                   reich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text, braucht.width(),
                   breite);
        else if (braucht.height() > hoehe)
            melden(label, QStringLiteral("Label"),
                   reich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text, braucht.height(),
                   hoehe, "hoch");
    }

    void schaltflaeche(const QAbstractButton& knopf) {
        const QString text = knopf.text();
        if (text.isEmpty())
            return;
        const QRect teil = sichtbarerTeil(knopf);
        const QFontMetrics fm = knopf.fontMetrics();
        const QStyle* stil = knopf.style();
        int braucht = 0;
        // Push buttons are estimated by hand. Tool buttons use their size hint unless they show
        // only an icon.
        if (const auto* druck = qobject_cast<const QPushButton*>(&knopf)) {
            // The text, the icon and the frame around them, without the least width the style prefers.
            braucht = fm.size(Qt::TextShowMnemonic, text).width() +
                      stil->pixelMetric(QStyle::PM_ButtonMargin) +
                      2 * stil->pixelMetric(QStyle::PM_DefaultFrameWidth);
            if (!druck->icon().isNull())
                braucht += druck->iconSize().width() + 4;
            if (druck->menu())
                braucht += stil->pixelMetric(QStyle::PM_MenuButtonIndicator);
        } else if (const auto* werkzeug = qobject_cast<const QToolButton*>(&knopf)) {
            if (werkzeug->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            braucht = werkzeug->sizeHint().width();
        } else {
            // Check boxes and radio buttons: indicator, spacing and text, as their size hint adds them.
            braucht = knopf.sizeHint().width();
        }
        // The height check compares the font's line height with the visible height.
        if (braucht > teil.width())
            melden(knopf, QStringLiteral("Knopf"), text, braucht, teil.width());
        else if (fm.height() > teil.height())
            melden(knopf, QStringLiteral("Knopf"), text, fm.height(), teil.height(), "hoch");
    }

    void gruppenTitel(const QGroupBox& gruppe) {
        if (gruppe.title().isEmpty())
            return;
        const QFontMetrics fm = gruppe.fontMetrics();
        const QStyle* stil = gruppe.style();
        // The title with the margin the frame leaves on either side of it.
        int braucht = fm.size(Qt::TextShowMnemonic, gruppe.title() + QLatin1Char(' ')).width() +
                      (gruppe.isFlat() ? 0 : 16);
        if (gruppe.isCheckable())
            braucht += stil->pixelMetric(QStyle::PM_IndicatorWidth) +
                       stil->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        const int hat = sichtbarerTeil(gruppe).width();
        if (braucht > hat)
            melden(gruppe, QStringLiteral("Gruppe"), gruppe.title(), braucht, hat);
    }

    void reiterleiste(const QTabBar& leiste) {
        const QFontMetrics fm = leiste.fontMetrics();
        const int abstand = leiste.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &leiste);
        for (int i = 0; i < leiste.count(); ++i) {
            if (!leiste.isTabVisible(i))
                continue;
            // Each visible tab is compared with its own rectangle.
            int braucht = fm.size(Qt::TextShowMnemonic, leiste.tabText(i)).width() + abstand;
            if (!leiste.tabIcon(i).isNull())
                braucht += leiste.iconSize().width() + 4;
            if (braucht > leiste.tabRect(i).width())
                melden(leiste, QStringLiteral("Reiter"), leiste.tabText(i), braucht,
                       leiste.tabRect(i).width());
        }
    }

    // A section needs what the header's own size hint gives it: its text in the bold face the header
    // draws it in, with the margins, the icon and the sort indicator.
    void kopfzeile(const QHeaderView& kopf) {
        // A header without a model is skipped. A vertical header is judged as a whole, a
        // horizontal one per visible, nonzero-width section with a title.
        if (!kopf.model())
            return;
        if (kopf.orientation() == Qt::Vertical) {
            if (kopf.sizeHint().width() > kopf.width())
                melden(kopf, QStringLiteral("Zeilenkopf"), QString(), kopf.sizeHint().width(), kopf.width());
            return;
        }
        for (int i = 0; i < kopf.count(); ++i) {
            if (kopf.isSectionHidden(i) || kopf.sectionSize(i) == 0)
                continue;
            const QString text = kopf.model()->headerData(i, kopf.orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            if (kopf.sectionSizeHint(i) > kopf.sectionSize(i))
                melden(kopf, QStringLiteral("Spaltenkopf"), text, kopf.sectionSizeHint(i),
                       kopf.sectionSize(i));
        }
    }

    // A cell needs what its delegate asks for the text it shows (formatted as the delegate formats it),
    // its icon and its check box.
    void zelle(const QAbstractItemView& ansicht, const QModelIndex& index) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // Cells without text are skipped, and so are cells with an empty visualRect.
        if (text.isEmpty())
            return;
        // A cell of free text may elide it when its tooltip shows it whole.
        if (index.data(Qt::ToolTipRole).toString() == text)
            return;
        const QRect feld = ansicht.visualRect(index);
        if (feld.isEmpty())
            return;
        // The option is built by hand with the view's font and metrics, its icon size (the
        // small-icon metric when the view has none), left alignment and a display feature only.
        QStyleOptionViewItem option;
        option.initFrom(&ansicht);
        option.font = ansicht.font();
        option.fontMetrics = ansicht.fontMetrics();
        const int symbol = ansicht.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &ansicht);
        option.decorationSize = ansicht.iconSize().isValid() ? ansicht.iconSize() : QSize(symbol, symbol);
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.features = QStyleOptionViewItem::HasDisplay;
        const QSize braucht = ansicht.itemDelegateForIndex(index)->sizeHint(option, index);
        // Width first, then the font's line height against the cell height.
        if (braucht.width() > feld.width())
            melden(ansicht, QStringLiteral("Zelle"), text, braucht.width(), feld.width());
        else if (option.fontMetrics.height() > feld.height())
            melden(ansicht, QStringLiteral("Zelle"), text, option.fontMetrics.height(), feld.height(),
                   "hoch");
    }

    void zellen(const QTableView& tabelle) {
        const QAbstractItemModel* modell = tabelle.model();
        if (!modell)
            return;
        // Every model row is visited, including rows scrolled out of view. Hidden rows and columns
        // and cells spanning several columns are skipped.
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
            if (tabelle.isRowHidden(zeile))
                continue;
            for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
                if (!tabelle.isColumnHidden(spalte) && tabelle.columnSpan(zeile, spalte) == 1)
                    zelle(tabelle, modell->index(zeile, spalte));
        }
    }

    void zellen(const QTreeView& baum) {
        const QAbstractItemModel* modell = baum.model();
        if (!modell)
            return;
        // indexBelow walks only expanded rows, so collapsed children are not checked. Columns are
        // counted per parent.
        for (QModelIndex index = modell->index(0, 0, baum.rootIndex()); index.isValid();
             index = baum.indexBelow(index))
            for (int spalte = 0; spalte < modell->columnCount(index.parent()); ++spalte)
                if (!baum.isColumnHidden(spalte))
                    zelle(baum, index.siblingAtColumn(spalte));
    }

    const QWidget& fenster_;
};

} // namespace

std::vector<std::string> abgeschnitteneTexte(const QWidget& fenster) {
    Pruefung pruefung(fenster);
    pruefung.alles();
    // Findings come in the order found: screen, window, then the children in findChildren order.
    return pruefung.befunde;
}

std::string abgeschnitteneTexteBericht(const QWidget& fenster) {
    std::string bericht;
    for (const std::string& befund : abgeschnitteneTexte(fenster))
        bericht += befund + '\n';
    return bericht;
}

} // namespace tavo::testing
