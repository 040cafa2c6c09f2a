#pragma once

namespace Quarvel {

class QVBarracksFactory;

// The choice of the hero who leads a barracks' army. So far only what its openers hand
// it: the present leader's unit id and the barracks.
class QVHeroSelectDlg {
public:
    static QVHeroSelectDlg* shared();   // created on first use
    static void purge();

    // The unit id of the hero leading the army, 0 for none.
    void setup(int heroId) { heroId_ = heroId; }
    int getSelectedHeroId() const { return heroId_; }
    // The barracks (kept by its entity id); null when it is gone.
    void setBarracks(QVBarracksFactory* barracks);
    QVBarracksFactory* getBarracks() const;
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVHeroSelectDlg() = default;
    QVHeroSelectDlg(const QVHeroSelectDlg&) = delete;
    QVHeroSelectDlg& operator=(const QVHeroSelectDlg&) = delete;

    int heroId_ = 0;
    unsigned barracksId_ = 0;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
