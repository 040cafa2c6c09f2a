#pragma once

namespace Quarvel {

class QVData;

// The feature switches the server turns on or off per player through the start-up
// answer's "ui_btns", plus the automatic-battle switch the player toggles. The parts of
// the game that depend on a switch read its field directly.
class QVABTest {
public:
    static QVABTest* shared();   // created on first use
    static void purge();
    void clear();   // every switch back to its default

    // Back to the defaults, then every known word of the list turns its switch on (or,
    // for "googlepayv2" and "PayDisable", off); other words and entries that are no
    // text are ignored, and a missing or empty list leaves the defaults.
    void setup(QVData* list);
    void initVars();

    bool autoBattle = true;      // the battle starts in automatic stance
    bool cpb = false;            // "cpb"
    bool nuvaroPay = false;      // "nuvaropay": payments through the maker's own channel
    bool googlePayV2 = true;     // "googlepayv2" turns it off
    bool hero = false;           // "hero": hero items may be bought with credits
    bool startPage = false;      // "startpage"
    bool replay = true;          // "replay": battles are recorded and replays load
    bool drone = false;          // "drone"
    bool kamcordReplay = false;  // "kamcordreplay": with kamcord, a replay may be filmed
    bool kamcord = false;        // "kamcord": the attack may be filmed
    bool alipay = false;         // "Alipay"
    bool payEnable = true;       // "PayEnable" on, "PayDisable" off: credit packs may be bought
    bool headerOffer = false;    // read by the header HUD; never turned on
    bool ownOrderId = false;     // the credit purchase makes its own order id; never turned on

private:
    QVABTest() = default;
    QVABTest(const QVABTest&) = delete;
    QVABTest& operator=(const QVABTest&) = delete;
};

} // namespace Quarvel
