#include "Game/QVGameSeams.h"

#include "Foundation/IQVLoginUser.h"
#include "Game/QVLoginUser.h"

namespace Quarvel {

namespace {

// The signed-in player for the layers below: always the current one, which a restart
// makes anew.
class LoginUserSeam : public IQVLoginUser {
public:
    int getUserId() const override { return QVLoginUser::shared()->getUserId(); }
    int getServerId() const override { return QVLoginUser::shared()->getServerId(); }
    int getBaseId() const override { return QVLoginUser::shared()->getBaseId(); }
    bool isBorn() const override { return QVLoginUser::shared()->isBorn(); }
    std::string getMail() const override { return QVLoginUser::shared()->getMail(); }
    bool isInTutorial() const override { return QVLoginUser::shared()->isInTutorial(); }
};

} // namespace

void installGameSeams() {
    static LoginUserSeam loginUser;
    IQVLoginUser::install(&loginUser);
}

} // namespace Quarvel
