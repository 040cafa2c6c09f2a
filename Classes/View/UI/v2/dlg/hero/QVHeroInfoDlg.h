#pragma once

namespace Quarvel {

class RTSHero;

// One hero's portrait, stars, level, talent and skills. So far only what its openers hand
// it: the hero shown.
class QVHeroInfoDlg {
public:
    static QVHeroInfoDlg* shared();   // created on first use
    static void purge();

    // The hero is kept by its unit id and looked up when read.
    void setHero(RTSHero* hero);
    RTSHero* getHero() const;
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVHeroInfoDlg() = default;
    QVHeroInfoDlg(const QVHeroInfoDlg&) = delete;
    QVHeroInfoDlg& operator=(const QVHeroInfoDlg&) = delete;

    unsigned heroId_ = 0;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
