/*
 * Opens two X connections to one display: one for the test's own queries and messages, and one
 * that takes substructure redirection on the root window. The second is served on its own thread
 * as a minimal window manager, which maps and configures windows as they ask and collects the ping
 * answers sent back to the root. fenster lists the viewable top-level windows of one process with
 * title, kind, modal flag and geometry, sending every question before reading any answer. pingen
 * sends a numbered ping, and beantwortet waits on a mutex and condition variable, shared with the
 * manager thread, until that number or a later one came back.
 */
#include "support/XFenster.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <stdexcept>

namespace tavo::testing {
namespace {

// xcb allocates its replies with malloc, so they are released with std::free.
template <typename Antwort> using Antwortzeiger = std::unique_ptr<Antwort, decltype(&std::free)>;

// A null reply, as after a failed request, gives an empty holder that tests false.
template <typename Antwort> Antwortzeiger<Antwort> halten(Antwort* antwort) {
    return Antwortzeiger<Antwort>(antwort, &std::free);
}

// The cookies of all questions for one window, kept so that the answers can be read after
// everything is sent.
struct Anfragen {
    Fenster id;
    xcb_get_window_attributes_cookie_t attribute;
    xcb_get_geometry_cookie_t geometrie;
    xcb_get_property_cookie_t pid;
    xcb_get_property_cookie_t name;
    xcb_get_property_cookie_t alterName;
    xcb_get_property_cookie_t art;
    xcb_get_property_cookie_t zustand;
};

// An error, a missing property or a format other than 32 gives an empty list; the value length
// counts bytes, so two atoms (8 bytes) give two entries.
std::vector<std::uint32_t> atome(xcb_connection_t* verbindung, xcb_get_property_cookie_t anfrage) {
    const auto antwort = halten(xcb_get_property_reply(verbindung, anfrage, nullptr));
    if (!antwort || antwort->format != 32)
        return {};
    const auto* werte = static_cast<const std::uint32_t*>(xcb_get_property_value(antwort.get()));
    return std::vector<std::uint32_t>(werte, werte + xcb_get_property_value_length(antwort.get()) / 4);
}

// The length comes from the reply rather than from a terminator; any format but 8 gives an empty
// string.
std::string text(xcb_connection_t* verbindung, xcb_get_property_cookie_t anfrage) {
    const auto antwort = halten(xcb_get_property_reply(verbindung, anfrage, nullptr));
    if (!antwort || antwort->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(antwort.get())),
                       std::size_t(xcb_get_property_value_length(antwort.get())));
}

} // namespace

// xcb_connect fills `bildschirm` with the screen number from the display string, which picks the
// root window below.
XVerbindung::XVerbindung(const std::string& display) {
    int bildschirm = 0;
    verbindung_ = xcb_connect(display.c_str(), &bildschirm);
    // The redirection and its events live on this second connection, read only by the manager
    // thread, so they never mix with the replies on verbindung_.
    verwaltung_ = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns an object even on failure, so both are disconnected before throwing.
    if (xcb_connection_has_error(verbindung_) || xcb_connection_has_error(verwaltung_)) {
        xcb_disconnect(verbindung_);
        xcb_disconnect(verwaltung_);
        throw std::runtime_error("cannot connect to the X display " + display);
    }
    xcb_screen_iterator_t schirme = xcb_setup_roots_iterator(xcb_get_setup(verbindung_));
    // Steps forward to the screen the display string named, e.g. one step for screen 1.
    for (int i = 0; i < bildschirm && schirme.rem > 0; ++i)
        xcb_screen_next(&schirme);
    wurzel_ = schirme.data->root;
    // Only one client holds the redirection: where a window manager runs, this cannot manage.
    const std::uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request forces a round trip; the server answers with an error when another
    // client already selected the redirection.
    if (const auto fehler =
            halten(xcb_request_check(verwaltung_, xcb_change_window_attributes_checked(
                                                      verwaltung_, wurzel_, XCB_CW_EVENT_MASK, &maske)))) {
        xcb_disconnect(verbindung_);
        xcb_disconnect(verwaltung_);
        throw std::runtime_error("another window manager runs on the X display " + display);
    }
    // Interned before the thread starts, so the thread only reads it.
    pingAtom_ = atom("_NET_WM_PING");
    // Started last, once every field the thread reads is set.
    verwalter_ = std::thread([this] { verwalten(); });
}

XVerbindung::~XVerbindung() {
    // The loop sees the flag within its 50 ms poll, and the join comes before the disconnect
    // because the thread uses verwaltung_.
    aufhoeren_ = true;
    verwalter_.join();
    xcb_disconnect(verwaltung_);
    xcb_disconnect(verbindung_);
}

void XVerbindung::verwalten() {
    // The socket lets the loop sleep until the server sends something.
    const int ende = xcb_get_file_descriptor(verwaltung_);
    while (!aufhoeren_ && !xcb_connection_has_error(verwaltung_)) {
        // Drains every queued event before sleeping again.
        while (const auto ereignis = halten(xcb_poll_for_event(verwaltung_))) {
            // The high bit only marks events delivered by SendEvent and is masked off.
            switch (ereignis->response_type & 0x7f) {
            // Every map request is granted unchanged.
            case XCB_MAP_REQUEST:
                xcb_map_window(verwaltung_,
                               reinterpret_cast<xcb_map_request_event_t*>(ereignis.get())->window);
                break;
            case XCB_CONFIGURE_REQUEST: {
                const auto* bitte = reinterpret_cast<xcb_configure_request_event_t*>(ereignis.get());
                // The values in the order of their bits, only those asked for.
                std::vector<std::uint32_t> werte;
                // xcb_configure_window takes its values in ascending bit order, which this table
                // follows; x and y are signed and sign-extended, so x = -5 becomes 0xFFFFFFFB.
                const std::pair<std::uint16_t, std::uint32_t> felder[] = {
                    {XCB_CONFIG_WINDOW_X, std::uint32_t(std::int32_t(bitte->x))},
                    {XCB_CONFIG_WINDOW_Y, std::uint32_t(std::int32_t(bitte->y))},
                    {XCB_CONFIG_WINDOW_WIDTH, bitte->width},
                    {XCB_CONFIG_WINDOW_HEIGHT, bitte->height},
                    {XCB_CONFIG_WINDOW_BORDER_WIDTH, bitte->border_width},
                    {XCB_CONFIG_WINDOW_SIBLING, bitte->sibling},
                    {XCB_CONFIG_WINDOW_STACK_MODE, bitte->stack_mode},
                };
                for (const auto& [bit, wert] : felder)
                    if (bitte->value_mask & bit)
                        werte.push_back(wert);
                // The client's own mask is passed on, so the window gets exactly the fields it
                // asked for.
                xcb_configure_window(verwaltung_, bitte->window, bitte->value_mask, werte.data());
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto* nachricht = reinterpret_cast<xcb_client_message_event_t*>(ereignis.get());
                // A ping answer carries the number pingen sent in its second word.
                if (nachricht->format == 32 && nachricht->data.data32[0] == pingAtom_) {
                    const std::lock_guard sperre(beantwortet_);
                    // Keeping the maximum means a late, older answer cannot lower it: answers 3
                    // then 2 leave 3.
                    letzteAntwort_ = std::max(letzteAntwort_, nachricht->data.data32[1]);
                    antwortKam_.notify_all();
                }
                break;
            }
            default:
                break;
            }
        }
        // Sends the map and configure requests made above.
        xcb_flush(verwaltung_);
        pollfd warten{ende, POLLIN, 0};
        // Returns after at most 50 ms even without data, so aufhoeren_ is noticed.
        poll(&warten, 1, 50);
    }
}

// Cached by name, with 0 meaning not yet asked; a failed intern stores XCB_ATOM_NONE, which is 0,
// so that name is asked again next time.
std::uint32_t XVerbindung::atom(const char* name) {
    auto& wert = atome_[name];
    if (wert == 0) {
        const auto antwort = halten(xcb_intern_atom_reply(
            verbindung_, xcb_intern_atom(verbindung_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        wert = antwort ? std::uint32_t(antwort->atom) : std::uint32_t(XCB_ATOM_NONE);
    }
    return wert;
}

std::vector<Fensterangaben> XVerbindung::fenster(pid_t pid) {
    const std::uint32_t netPid = atom("_NET_WM_PID");
    const std::uint32_t netName = atom("_NET_WM_NAME");
    const std::uint32_t utf8 = atom("UTF8_STRING");
    const std::uint32_t netArt = atom("_NET_WM_WINDOW_TYPE");
    const std::uint32_t netZustand = atom("_NET_WM_STATE");
    const std::uint32_t modal = atom("_NET_WM_STATE_MODAL");
    const std::vector<std::pair<std::uint32_t, Fensterart>> arten{
        {atom("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"), Fensterart::Menue},
        {atom("_NET_WM_WINDOW_TYPE_POPUP_MENU"), Fensterart::Menue},
        {atom("_NET_WM_WINDOW_TYPE_COMBO"), Fensterart::Menue},
        {atom("_NET_WM_WINDOW_TYPE_TOOLTIP"), Fensterart::Tooltip},
        {atom("_NET_WM_WINDOW_TYPE_DIALOG"), Fensterart::Dialog},
        {atom("_NET_WM_WINDOW_TYPE_UTILITY"), Fensterart::Werkzeug},
        {atom("_NET_WM_WINDOW_TYPE_NORMAL"), Fensterart::Normal},
    };

    // Only the root's direct children are listed, and without a reparenting manager these are the
    // top-level windows.
    const auto baum =
        halten(xcb_query_tree_reply(verbindung_, xcb_query_tree(verbindung_, wurzel_), nullptr));
    if (!baum)
        return {};
    const xcb_window_t* kinder = xcb_query_tree_children(baum.get());
    // Every question is asked before the first answer is read: one round trip for all windows.
    std::vector<Anfragen> anfragen;
    for (int i = 0; i < xcb_query_tree_children_length(baum.get()); ++i) {
        const xcb_window_t id = kinder[i];
        // Property lengths are in 4-byte units: one value for the pid, 1024 units (4096 bytes) for
        // each name, and 32 atoms for kind and state.
        anfragen.push_back({id, xcb_get_window_attributes(verbindung_, id), xcb_get_geometry(verbindung_, id),
                            xcb_get_property(verbindung_, 0, id, netPid, XCB_ATOM_CARDINAL, 0, 1),
                            xcb_get_property(verbindung_, 0, id, netName, utf8, 0, 1024),
                            xcb_get_property(verbindung_, 0, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024),
                            xcb_get_property(verbindung_, 0, id, netArt, XCB_ATOM_ATOM, 0, 32),
                            xcb_get_property(verbindung_, 0, id, netZustand, XCB_ATOM_ATOM, 0, 32)});
    }
    // A window that goes between the listing and the questions answers with an error: it is not there.
    std::vector<Fensterangaben> liste;
    for (const Anfragen& a : anfragen) {
        const auto attribute = halten(xcb_get_window_attributes_reply(verbindung_, a.attribute, nullptr));
        const auto geometrie = halten(xcb_get_geometry_reply(verbindung_, a.geometrie, nullptr));
        const std::vector<std::uint32_t> pidWert = atome(verbindung_, a.pid);
        std::string name = text(verbindung_, a.name);
        const std::string alterName = text(verbindung_, a.alterName);
        const std::vector<std::uint32_t> artWerte = atome(verbindung_, a.art);
        const std::vector<std::uint32_t> zustand = atome(verbindung_, a.zustand);
        // All seven replies are fetched before a window may be skipped, so no cookie is left with
        // its answer unread.
        if (!attribute || !geometrie || attribute->map_state != XCB_MAP_STATE_VIEWABLE || pidWert.empty() ||
            pid_t(pidWert.front()) != pid)
            continue;
        Fensterangaben lage;
        lage.id = a.id;
        // The UTF-8 _NET_WM_NAME wins, and WM_NAME is used only when it is empty.
        lage.titel = name.empty() ? alterName : name;
        // The first kind the window names that is known here: Qt names the specific one first.
        bool bekannt = false;
        // The outer loop follows the window's own list, so its order decides: DIALOG listed before
        // NORMAL gives Dialog.
        for (const std::uint32_t wert : artWerte)
            for (const auto& [atomwert, art] : arten)
                if (!bekannt && wert == atomwert) {
                    lage.art = art;
                    bekannt = true;
                }
        // A popup may still name no kind of its own when it shows; it is one by taking no manager.
        if (attribute->override_redirect && (!bekannt || lage.art == Fensterart::Normal))
            lage.art = Fensterart::Menue;
        // Modal when any of the state atoms is _NET_WM_STATE_MODAL.
        for (const std::uint32_t wert : zustand)
            lage.modal = lage.modal || wert == modal;
        // For a child of the root, the geometry is in screen coordinates.
        lage.x = geometrie->x;
        lage.y = geometrie->y;
        lage.breite = geometrie->width;
        lage.hoehe = geometrie->height;
        liste.push_back(lage);
    }
    return liste;
}

std::optional<std::uint32_t> XVerbindung::pingen(Fenster fenster) {
    // Each call takes the next number, so later pings carry larger numbers, which beantwortet
    // relies on.
    const std::uint32_t nummer = ++pingNummer_;
    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = xcb_window_t(fenster);
    nachricht.type = atom("WM_PROTOCOLS");
    nachricht.data.data32[0] = pingAtom_;
    nachricht.data.data32[1] = nummer;
    // The third word names the window, which the client is expected to echo in its answer.
    nachricht.data.data32[2] = xcb_window_t(fenster);
    // No event mask: the message goes to the client that made the window.
    const xcb_void_cookie_t gesendet =
        xcb_send_event_checked(verbindung_, 0, xcb_window_t(fenster), XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&nachricht));
    // The checked send reports an error, such as for a window already gone, as no number.
    if (const auto fehler = halten(xcb_request_check(verbindung_, gesendet)))
        return std::nullopt;
    return nummer;
}

bool XVerbindung::beantwortet(std::uint32_t nummer, std::chrono::milliseconds warten) {
    std::unique_lock sperre(beantwortet_);
    // The predicate is tested first, so an answer that came earlier returns true at once; false
    // means the time ran out.
    return antwortKam_.wait_for(sperre, warten, [&] { return letzteAntwort_ >= nummer; });
}

void XVerbindung::fokus(Fenster fenster) {
    // With no reply to wait for, the flush is what sends the request.
    xcb_set_input_focus(verbindung_, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(fenster), XCB_CURRENT_TIME);
    xcb_flush(verbindung_);
}

void XVerbindung::schliessen(Fenster fenster) {
    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = xcb_window_t(fenster);
    nachricht.type = atom("WM_PROTOCOLS");
    // WM_DELETE_WINDOW asks the client to close its window; whether it does is up to the client,
    // and nothing waits for an answer.
    nachricht.data.data32[0] = atom("WM_DELETE_WINDOW");
    nachricht.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(verbindung_, 0, xcb_window_t(fenster), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&nachricht));
    xcb_flush(verbindung_);
}

} // namespace tavo::testing
