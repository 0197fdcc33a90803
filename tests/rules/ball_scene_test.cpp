#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball_scene.h"

namespace meldina::testing {
namespace {

// The lead ball's look is the scene's, from the start: a front end that draws before
// the first round shows it.
TEST(BallSceneTest, StartsWithTheLeadBallAloneShown)
{
    BallScene scene;
    const BallShape& lead = scene.shape(kLeadBall);
    EXPECT_TRUE(lead.shown());
    EXPECT_EQ(lead.outline, kLeadOutline);
    EXPECT_EQ(lead.fill, kLeadFill);
    EXPECT_EQ(scene.colouredBalls(), 0);
    EXPECT_EQ(scene.takeChanges(), BallScene::Changes{}.set(kLeadBall)) << "the first frame draws the lead ball";
    EXPECT_TRUE(scene.takeChanges().none()) << "taken changes are forgotten";
}

// A use of the scene, after `setup` (whose changes are taken first): the shapes it marks
// as changed, which a front end then draws again, and the uses a window would refuse.
struct UseCase {
    const char* name;
    void (*setup)(BallScene&);
    void (*use)(BallScene&);
    std::vector<BallNumber> changed;
    int misuses;
};

class BallSceneUseTest : public ::testing::TestWithParam<UseCase> { };

TEST_P(BallSceneUseTest, MarksWhatChangedAndCountsMisuses)
{
    const UseCase& c = GetParam();
    BallScene scene;
    c.setup(scene);
    scene.takeChanges();
    const int misusesBefore = scene.misuses();
    c.use(scene);
    BallScene::Changes expected;
    for (const BallNumber i : c.changed) {
        expected.set(i);
    }
    EXPECT_EQ(scene.takeChanges(), expected);
    EXPECT_EQ(scene.misuses() - misusesBefore, c.misuses);
}

void none(BallScene& /*scene*/) { }

void createThree(BallScene& scene)
{
    scene.create(3);
}

// A fill no ball is drawn with.
constexpr Rgb kOtherFill{1, 2, 3};

const UseCase kUseCases[] = {
    {"create", none, createThree, {3}, 0},
    {"create_twice", createThree, createThree, {}, 1},
    {"create_the_lead_ball", none, [](BallScene& s) { s.create(kLeadBall); }, {}, 1},
    {"create_past_the_last", none, [](BallScene& s) { s.create(BallScene::kShapeCount); }, {}, 1},
    {"move", none, [](BallScene& s) { s.setTop(kLeadBall, 15); }, {0}, 0},
    {"move_to_where_it_is", none, [](BallScene& s) { s.setLeft(kLeadBall, s.left(kLeadBall)); }, {}, 0},
    {"same_size_and_colours",
     createThree,
     [](BallScene& s) {
         s.setSize(3, kBallSize, kBallSize);
         s.setOutline(3, kLeadOutline);
         s.setFill(3, kLeadFill);
         s.setVisible(3, false);
     },
     {},
     0},
    {"new_fill", createThree, [](BallScene& s) { s.setFill(3, kOtherFill); }, {3}, 0},
    {"show", createThree, [](BallScene& s) { s.setVisible(3, true); }, {3}, 0},
    {"move_a_ball_never_made", none, [](BallScene& s) { s.setLeft(2, 15); }, {}, 1},
    {"move_past_the_last", none, [](BallScene& s) { s.setTop(BallScene::kShapeCount, 15); }, {}, 1},
    {"remove", createThree, [](BallScene& s) { s.remove(3); }, {3}, 0},
    {"remove_twice",
     createThree,
     [](BallScene& s) {
         s.remove(3);
         s.remove(3);
     },
     {3},
     1},
    {"remove_the_lead_ball", none, [](BallScene& s) { s.remove(kLeadBall); }, {}, 1},
};

INSTANTIATE_TEST_SUITE_P(Uses, BallSceneUseTest, ::testing::ValuesIn(kUseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ball(i) is made as the lead ball's hidden copy, wherever the lead ball stands, and
// removed whole: made again, it is a copy once more.
TEST(BallSceneTest, MakesABallAsAHiddenCopyOfTheLeadBall)
{
    BallScene scene;
    scene.setLeft(kLeadBall, 300);
    scene.setTop(kLeadBall, 450);
    scene.create(7);
    scene.setFill(7, {1, 2, 3});
    scene.remove(7);
    EXPECT_FALSE(scene.exists(7));
    EXPECT_FALSE(scene.shape(7).shown());
    scene.create(7);
    const BallShape& lead = scene.shape(kLeadBall);
    const BallShape& made = scene.shape(7);
    EXPECT_TRUE(made.exists);
    EXPECT_FALSE(made.visible);
    EXPECT_EQ(made.left, lead.left);
    EXPECT_EQ(made.top, lead.top);
    EXPECT_EQ(made.width, lead.width);
    EXPECT_EQ(made.height, lead.height);
    EXPECT_EQ(made.outline, lead.outline);
    EXPECT_EQ(made.fill, lead.fill);
    EXPECT_EQ(scene.colouredBalls(), 1);
}

}  // namespace
}  // namespace meldina::testing
