#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Registrations that end with their handle: an observer in a subject's list, a callback in a widget's
// slot, an implementation put in place of another for a while. Whoever registers gets a move-only handle
// and keeps it for as long as the registration may be used; the handle's end is the registration's end.
// The subjects keep what they hand out behind a shared_ptr and their handles hold it weakly, so that a
// handle that outlives its subject does nothing, and a subject never reaches an observer that has gone.
namespace tavo {

class Anmeldung {
public:
    Anmeldung() = default;
    // `beenden` ends the registration; it is called once, when the handle goes or is given another.
    explicit Anmeldung(std::function<void()> beenden) : beenden_(std::move(beenden)) {}
    Anmeldung(Anmeldung&& andere) noexcept : beenden_(std::exchange(andere.beenden_, {})) {}
    Anmeldung& operator=(Anmeldung&& andere) noexcept {
        if (this != &andere) {
            beenden();
            beenden_ = std::exchange(andere.beenden_, {});
        }
        return *this;
    }
    Anmeldung(const Anmeldung&) = delete;
    Anmeldung& operator=(const Anmeldung&) = delete;
    ~Anmeldung() { beenden(); }

    // Ends the registration now; the handle is empty afterwards.
    void beenden() {
        if (const std::function<void()> ende = std::exchange(beenden_, {}))
            ende();
    }

private:
    std::function<void()> beenden_;
};

// The observers of one subject, told in the order they registered. An observer registered while the list
// is being told is told in the same round; one whose registration ended meanwhile is not, and the others
// keep their turns.
template <typename Beobachter> class Beobachterliste {
public:
    Beobachterliste() = default;
    // The registrations belong to this list, not to a copy of it.
    Beobachterliste(const Beobachterliste&) = delete;
    Beobachterliste& operator=(const Beobachterliste&) = delete;

    [[nodiscard]] Anmeldung anmelden(Beobachter& beobachter) {
        const std::uint64_t nummer = ++eintraege_->letzteNummer;
        eintraege_->liste.push_back({nummer, &beobachter});
        return Anmeldung([eintraege = std::weak_ptr<Eintraege>(eintraege_), nummer] {
            if (const std::shared_ptr<Eintraege> liste = eintraege.lock())
                liste->abmelden(nummer);
        });
    }

    // Calls `nachricht` with every observer registered.
    template <typename Nachricht> void allen(Nachricht&& nachricht) const {
        Eintraege& e = *eintraege_;
        const Runde runde(e);
        // By index: an observer told may register another, which the vector then moves.
        for (std::size_t i = 0; i < e.liste.size(); ++i)
            if (Beobachter* beobachter = e.liste[i].beobachter)
                nachricht(*beobachter);
    }

private:
    struct Eintrag {
        std::uint64_t nummer;
        Beobachter* beobachter; // none: the registration ended while the list was being told
    };
    struct Eintraege {
        std::vector<Eintrag> liste;
        std::uint64_t letzteNummer = 0;
        int runden = 0; // rounds of telling under way, one inside the other

        // While a round runs, the entry is only emptied, so that no observer loses its turn.
        void abmelden(std::uint64_t nummer) {
            for (Eintrag& eintrag : liste)
                if (eintrag.nummer == nummer)
                    eintrag.beobachter = nullptr;
            aufraeumen();
        }
        void aufraeumen() {
            if (runden == 0)
                std::erase_if(liste, [](const Eintrag& eintrag) { return eintrag.beobachter == nullptr; });
        }
    };
    class Runde {
    public:
        explicit Runde(Eintraege& eintraege) : eintraege_(eintraege) { ++eintraege_.runden; }
        ~Runde() {
            --eintraege_.runden;
            eintraege_.aufraeumen();
        }
        Runde(const Runde&) = delete;
        Runde& operator=(const Runde&) = delete;

    private:
        Eintraege& eintraege_;
    };

    std::shared_ptr<Eintraege> eintraege_ = std::make_shared<Eintraege>();
};

// A place for one value that is set from outside after its owner was made: a callback, or an interface
// its setter implements. Empty (a value-initialised T) until it is set, and again when the handle of its
// setting goes, unless it was set anew meanwhile.
template <typename T> class Steckplatz {
public:
    Steckplatz() = default;
    Steckplatz(const Steckplatz&) = delete;
    Steckplatz& operator=(const Steckplatz&) = delete;

    [[nodiscard]] Anmeldung setzen(T wert) {
        inhalt_->wert = std::move(wert);
        const std::uint64_t nummer = ++inhalt_->nummer;
        return Anmeldung([inhalt = std::weak_ptr<Inhalt>(inhalt_), nummer] {
            if (const std::shared_ptr<Inhalt> platz = inhalt.lock(); platz && platz->nummer == nummer)
                platz->wert = T{};
        });
    }

    const T& get() const { return inhalt_->wert; }

private:
    struct Inhalt {
        T wert{};
        std::uint64_t nummer = 0; // of the last setting, whose handle alone empties the place
    };
    std::shared_ptr<Inhalt> inhalt_ = std::make_shared<Inhalt>();
};

// An object owned together with the registrations that reach it: they end before it goes, so that its
// owner may keep its members in any order.
template <typename T> class Angemeldet {
public:
    Angemeldet() = default;
    Angemeldet& operator=(std::unique_ptr<T> objekt) {
        anmeldungen_.clear();
        objekt_ = std::move(objekt);
        return *this;
    }
    Angemeldet(const Angemeldet&) = delete;
    Angemeldet& operator=(const Angemeldet&) = delete;

    // Kept until the object goes.
    void behalten(Anmeldung anmeldung) { anmeldungen_.push_back(std::move(anmeldung)); }

    T& operator*() const { return *objekt_; }
    T* operator->() const { return objekt_.get(); }
    T* get() const { return objekt_.get(); }

private:
    std::unique_ptr<T> objekt_;
    // After the object, so that they go first.
    std::vector<Anmeldung> anmeldungen_;
};

} // namespace tavo
