// The pond's decoration pieces (location 3, tag "ponda"), in creation order: fence, bench, flower, animal, pond
// flower, bridge, pond plant; and the two scenery sprites made after the fence when LEVELNO is 3.
#include "decoration/catalogue_rows.h"

namespace {

using namespace catalogue_rows;

// Feeds the three row makers and both scenery rows, so the pieces and the scenery cannot disagree
// about their location. The pieces also use item numbers that mean something else at other
// locations: item 6 is the fence here but the carpet in the pet house. For that reason location,
// item and option have to be read together.
constexpr int kLocation = 3;
// Starts a Sprite row for the pond. The chained scale and anchor belong together, because the
// anchor is the point that stays put while the picture is collapsed. Flat_X rows use scale (0, 1)
// with anchor (0, 0.5), so a fence rail, a bench or a rope is folded onto its left edge; Flat_Y
// rows use scale (1, 0) with anchor (0.5, 0), so grass or a plant stem is folded onto its bottom
// edge. Changing the anchor alone would also move the finished picture, since the position in at()
// is where the anchor point lies.
constexpr Row S(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Sprite);
}
// Starts a Progress row, which the pond uses only for bridges: one base for each of the five
// options and two extra strips for option 2. All seven have the form Unwiped and are neither
// shifted nor parked. The bases share the run "bridge_bases", where the index equals the option,
// and they share one place, (450.747, 344.168). The strips have a run of their own,
// "bridge_2_strips", and are turned by -32. Putting them into "bridge_bases" would break the match
// between index and option.
constexpr Row T(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Progress);
}
// Starts an Emitter row, whose file is a particle .plist and not a picture. Such rows come in
// pairs, dust first and then a second effect, for fence option 3 and for each of the five bridges:
// 12 rows in all. They wait hidden at a fixed place, (433, 737) for the fence and (518, 182) for
// the bridges, and are not parked. Dust_longline.plist appears six times without occ(), because
// occ() counts only within one item and option. Bridge options 4 and 5 both name
// Bridge4_Particle.plist, so an edit to that file shows in both.
constexpr Row E(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Emitter);
}

// Row order is creation order, and indexes within a run start at 1. Matching parts need not have
// matching indexes: in bridge_run_2 the pillars are 1 to 4 and their flowers 5 to 8, but flower 5
// at (122, 302) belongs to pillar 2 at (123, 286), and flower 6 to pillar 1. In the plant runs odd
// indexes are left and even ones right, so new parts must go in as pairs. The shift in at() has to
// agree with wait(): bridge 4's first fence waits at y = 391.57 - 1000 = -608.43 with Down_1000,
// while the other shifted bridge parts use +1000 with Up_1000.
constexpr Decor_Piece kPieces[] = {
    // Item 6, fence. The metal pieces of option 3 stand at x = 112 + 25 (i - 1) and the strips of option 5 at
    // x = 103.392 + 25 (i - 1); the reveals reach both runs by index. Option 5's grass is
    // "5_Fense_Grass%dpondazes.png", %d = 1 to 7.
    S(6, 1, "1_Fensepondazes.png").at(110, 771).anchor(0, 0.5).scale(0, 1).form(Flat_X).in("fence_1_rails", 1).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(2).at(181, 773).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 2).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(3).at(251, 774).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 3).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(4).at(321, 777).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 4).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(5).at(391, 777).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 5).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(6).at(461, 778).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 6).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(7).at(532, 779).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 7).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(8).at(602, 780).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 8).parked(),
    S(6, 1, "1_Fensepondazes.png").occ(9).at(697, 781).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_1_rails", 9).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").at(172, 796 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 1).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(2).at(244, 797 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 2).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(3).at(313, 799 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 3).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(4).at(383, 803 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 4).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(5).at(454, 801 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 5).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(6).at(523, 804 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 6).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(7).at(595, 804 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 7).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(8).at(664, 807 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 8).parked(),
    S(6, 1, "1_Fense_Roundpondazes.png").occ(9).at(763, 808 + 1000).anchor(0.5, 0).form(Off_Stage).wait(Up_1000)
        .in("fence_1_caps", 9).parked(),
    S(6, 2, "2_Fense_pipepondazes.png").at(465, 743 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2_pipe", 1),
    S(6, 2, "2_Fensepondazes.png").at(143, 777 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 1).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(2).at(206, 776 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 2).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(3).at(272, 775 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 3).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(4).at(338, 775 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 4).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(5).at(409, 770 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 5).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(6).at(483, 772 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 6).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(7).at(556, 773 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 7).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(8).at(633, 773 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 8).parked(),
    S(6, 2, "2_Fensepondazes.png").occ(9).at(741, 772 + 1000).form(Off_Stage).wait(Up_1000).in("fence_2", 9).parked(),
    S(6, 3, "3_Fense_Basepondazes.png").at(433, 737).anchor(0.5, 0).scale(1, 0).form(Flat_Y).in("fence_3_base", 1),
    E(6, 3, "Dust_longline.plist").at(433, 737).hide().form(Hidden).wait(Fixed).in("fence_3_emitters", 1),
    E(6, 3, "CreamTiles_Particle.plist").at(433, 737).hide().form(Hidden).wait(Fixed).in("fence_3_emitters", 2),
    S(6, 3, "3_Fense_metalpondazes.png").at(112, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 1).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(2).at(137, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 2).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(3).at(162, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 3).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(4).at(187, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 4).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(5).at(212, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 5).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(6).at(237, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 6).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(7).at(262, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 7).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(8).at(287, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 8).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(9).at(312, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 9).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(10).at(337, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 10).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(11).at(362, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 11).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(12).at(387, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 12).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(13).at(412, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 13).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(14).at(437, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 14).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(15).at(462, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 15).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(16).at(487, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 16).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(17).at(512, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 17).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(18).at(537, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 18).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(19).at(562, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 19).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(20).at(587, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 20).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(21).at(612, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 21).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(22).at(637, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 22).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(23).at(662, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 23).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(24).at(687, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 24).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(25).at(712, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 25).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(26).at(737, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 26).parked(),
    S(6, 3, "3_Fense_metalpondazes.png").occ(27).at(762, 803 + 1000).form(Off_Stage).wait(Up_1000)
        .in("fence_3_metal", 27).parked(),
    S(6, 4, "4_Fensepondazes.png").at(98, 774).anchor(0, 0.5).scale(0, 1).form(Flat_X).in("fence_4_rails", 1).parked(),
    S(6, 4, "4_Fensepondazes.png").occ(2).at(276, 774).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_4_rails", 2).parked(),
    S(6, 4, "4_Fensepondazes.png").occ(3).at(454, 774).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_4_rails", 3).parked(),
    S(6, 4, "4_Fensepondazes.png").occ(4).at(632, 774).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("fence_4_rails", 4).parked(),
    S(6, 4, "4_Fense_Grasspondazes.png").at(259, 735).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_4_grass", 1).parked(),
    S(6, 4, "4_Fense_Grasspondazes.png").occ(2).at(434, 735).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_4_grass", 2).parked(),
    S(6, 4, "4_Fense_Grasspondazes.png").occ(3).at(614, 736).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_4_grass", 3).parked(),
    S(6, 5, "5_Fensepondazes.png").at(103.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 1).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(2).at(128.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 2).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(3).at(153.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 3).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(4).at(178.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 4).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(5).at(203.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 5).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(6).at(228.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 6).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(7).at(253.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 7).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(8).at(278.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 8).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(9).at(303.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 9).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(10).at(328.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 10).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(11).at(353.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 11).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(12).at(378.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 12).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(13).at(403.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 13).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(14).at(428.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 14).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(15).at(453.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 15).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(16).at(478.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 16).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(17).at(503.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 17).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(18).at(528.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 18).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(19).at(553.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 19).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(20).at(578.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 20).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(21).at(603.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 21).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(22).at(628.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 22).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(23).at(653.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 23).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(24).at(678.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 24).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(25).at(703.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 25).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(26).at(728.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 26).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(27).at(753.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 27).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(28).at(778.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 28).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(29).at(803.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 29).parked(),
    S(6, 5, "5_Fensepondazes.png").occ(30).at(828.392, 741.572).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_strips", 30).parked(),
    S(6, 5, "5_Fense_Grass1pondazes.png").at(110.289, 792.778).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_grass", 1).parked(),
    S(6, 5, "5_Fense_Grass2pondazes.png").at(223.392, 792.778).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_grass", 2).parked(),
    S(6, 5, "5_Fense_Grass3pondazes.png").at(343.392, 792.778).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_grass", 3).parked(),
    S(6, 5, "5_Fense_Grass4pondazes.png").at(463.392, 792.778).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_grass", 4).parked(),
    S(6, 5, "5_Fense_Grass5pondazes.png").at(583.392, 792.778).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_grass", 5).parked(),
    S(6, 5, "5_Fense_Grass6pondazes.png").at(703.392, 792.778).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_grass", 6).parked(),
    S(6, 5, "5_Fense_Grass7pondazes.png").at(823.392, 792.778).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fence_5_grass", 7).parked(),

    // Item 2, bench: the five shadows, then the five benches.
    S(2, 1, "Bench_1_Shadowpondazes.png").at(535, 676).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bench_shadows", 1).parked(),
    S(2, 2, "2_Bench_Shadowpondazes.png").at(513, 676).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bench_shadows", 2).parked(),
    S(2, 3, "3_Bench_shadowpondazes.png").at(535, 690).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bench_shadows", 3).parked(),
    S(2, 4, "4_Bench_Shadowpondazes.png").at(508, 676).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bench_shadows", 4).parked(),
    S(2, 5, "5_Bench_Shadowpondazes.png").at(499, 667).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bench_shadows", 5).parked(),
    S(2, 1, "Bench_1pondazes.png").at(542.826, 723.768).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("benches", 1).parked(),
    S(2, 2, "2_Benchpondazes.png").at(542.826, 723.768).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("benches", 2).parked(),
    S(2, 3, "3_Benchpondazes.png").at(542.826, 723.768).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("benches", 3).parked(),
    S(2, 4, "4_Benchpondazes.png").at(542.826, 723.768).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("benches", 4).parked(),
    S(2, 5, "5_Benchpondazes.png").at(542.826, 723.768).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("benches", 5).parked(),

    // Item 3, flower.
    S(3, 1, "Flower_1pondazes.png").at(277, 647).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_1", 1).parked(),
    S(3, 1, "Flower_1pondazes.png").occ(2).at(214, 649).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 2).parked(),
    S(3, 1, "Flower_1pondazes.png").occ(3).at(151, 649).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 3).parked(),
    S(3, 1, "Flower_1pondazes.png").occ(4).at(269, 619).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 4).parked(),
    S(3, 1, "Flower_1pondazes.png").occ(5).at(206, 618).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 5).parked(),
    S(3, 1, "Flower_1pondazes.png").occ(6).at(146, 621).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 6).parked(),
    S(3, 2, "Flower_2pondazes.png").at(158, 645).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_2", 1).parked(),
    S(3, 2, "Flower_2pondazes.png").occ(2).at(217, 649).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 2).parked(),
    S(3, 2, "Flower_2pondazes.png").occ(3).at(281, 649).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 3).parked(),
    S(3, 2, "Flower_2pondazes.png").occ(4).at(151, 621).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 4).parked(),
    S(3, 2, "Flower_2pondazes.png").occ(5).at(212, 616).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 5).parked(),
    S(3, 2, "Flower_2pondazes.png").occ(6).at(278, 614).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 6).parked(),
    S(3, 3, "Flower_3pondazes.png").at(301, 643).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_3", 1).parked(),
    S(3, 3, "Flower_3pondazes.png").occ(2).at(213, 656).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 2).parked(),
    S(3, 3, "Flower_3pondazes.png").occ(3).at(151, 644).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 3).parked(),
    S(3, 3, "Flower_3pondazes.png").occ(4).at(272, 620).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 4).parked(),
    S(3, 3, "Flower_3pondazes.png").occ(5).at(212, 623).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 5).parked(),
    S(3, 3, "Flower_3pondazes.png").occ(6).at(163, 622).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 6).parked(),
    S(3, 4, "Flower_4pondazes.png").at(296, 640).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_4", 1).parked(),
    S(3, 4, "Flower_4pondazes.png").occ(2).at(221, 655).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 2).parked(),
    S(3, 4, "Flower_4pondazes.png").occ(3).at(158, 652).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 3).parked(),
    S(3, 4, "Flower_4pondazes.png").occ(4).at(139, 623).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 4).parked(),
    S(3, 4, "Flower_4pondazes.png").occ(5).at(206, 617).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 5).parked(),
    S(3, 4, "Flower_4pondazes.png").occ(6).at(266, 624).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 6).parked(),
    S(3, 5, "Flower_5pondazes.png").at(298, 649).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_5", 1).parked(),
    S(3, 5, "Flower_5pondazes.png").occ(2).at(236, 652).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 2).parked(),
    S(3, 5, "Flower_5pondazes.png").occ(3).at(175, 651).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 3).parked(),
    S(3, 5, "Flower_5pondazes.png").occ(4).at(122, 644).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 4).parked(),
    S(3, 5, "Flower_5pondazes.png").occ(5).at(152, 624).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 5).parked(),
    S(3, 5, "Flower_5pondazes.png").occ(6).at(212, 621).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 6).parked(),
    S(3, 5, "Flower_5pondazes.png").occ(7).at(269, 627).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 7).parked(),

    // Item 4, animal: the flamingo and the duck are placed directly, the other runs pass the parking point.
    S(4, 1, "1_Flamingopondazes.png").at(186.974, 345.8).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("animal_1", 1),
    S(4, 2, "2_Swanpondazes.png").at(130.681, 440.293).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_2", 1).parked(),
    S(4, 2, "2_Swanpondazes.png").occ(2).at(259.351, 384).anchor(0.5, 0).scale(0, 0).flipX().form(Shrunk)
        .in("animal_2", 2).parked(),
    S(4, 3, "3_Duckpondazes.png").at(182.953, 418.177).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("animal_3", 1),
    S(4, 4, "4_Baby_Duckpondazes.png").at(66.346, 454.365).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_4", 1).parked(),
    S(4, 4, "4_Baby_Duckpondazes.png").occ(2).at(158.828, 474.47).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_4", 2).parked(),
    S(4, 4, "4_Baby_Duckpondazes.png").occ(3).at(231.205, 458.386).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_4", 3).parked(),
    S(4, 4, "4_Baby_Duckpondazes.png").occ(4).at(178.933, 414.156).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_4", 4).parked(),
    S(4, 5, "5_Brown_Duckpondazes.png").at(68.356, 452.355).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_5", 1).parked(),
    S(4, 5, "5_Brown_Duckpondazes.png").occ(2).at(188.984, 472.46).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_5", 2).parked(),
    S(4, 5, "5_Brown_Duckpondazes.png").occ(3).at(193.005, 406.115).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("animal_5", 3).parked(),

    // Item 5, pond flower.
    S(5, 1, "p_Flower_1pondazes.png").at(37, 420).scale(0, 0).form(Shrunk).in("pond_flowers_1", 1).parked(),
    S(5, 1, "p_Flower_1pondazes.png").occ(2).at(133, 374).scale(0, 0).form(Shrunk).in("pond_flowers_1", 2).parked(),
    S(5, 1, "p_Flower_1pondazes.png").occ(3).at(572, 318).scale(0, 0).form(Shrunk).in("pond_flowers_1", 3).parked(),
    S(5, 2, "P_Flower_2pondazes.png").at(62, 390).scale(0, 0).form(Shrunk).in("pond_flowers_2", 1).parked(),
    S(5, 2, "P_Flower_2pondazes.png").occ(2).at(165, 392).scale(0, 0).form(Shrunk).in("pond_flowers_2", 2).parked(),
    S(5, 2, "P_Flower_2pondazes.png").occ(3).at(118, 353).scale(0, 0).form(Shrunk).in("pond_flowers_2", 3).parked(),
    S(5, 2, "P_Flower_2pondazes.png").occ(4).at(619, 325).scale(0, 0).form(Shrunk).in("pond_flowers_2", 4).parked(),
    S(5, 2, "P_Flower_2pondazes.png").occ(5).at(554, 305).scale(0, 0).form(Shrunk).in("pond_flowers_2", 5).parked(),
    S(5, 3, "P_Flower_3pondazes.png").at(31, 390).scale(0, 0).form(Shrunk).in("pond_flowers_3", 1).parked(),
    S(5, 3, "P_Flower_3pondazes.png").occ(2).at(130, 415).scale(0, 0).form(Shrunk).in("pond_flowers_3", 2).parked(),
    S(5, 3, "P_Flower_3pondazes.png").occ(3).at(139, 356).scale(0, 0).form(Shrunk).in("pond_flowers_3", 3).parked(),
    S(5, 3, "P_Flower_3pondazes.png").occ(4).at(520, 330).scale(0, 0).form(Shrunk).in("pond_flowers_3", 4).parked(),
    S(5, 3, "P_Flower_3pondazes.png").occ(5).at(644, 336).scale(0, 0).form(Shrunk).in("pond_flowers_3", 5).parked(),
    S(5, 4, "4_P_Flowerpondazes.png").at(55, 411).scale(0, 0).form(Shrunk).in("pond_flowers_4", 1).parked(),
    S(5, 4, "4_P_Flowerpondazes.png").occ(2).at(131, 341).scale(0, 0).form(Shrunk).in("pond_flowers_4", 2).parked(),
    S(5, 4, "4_P_Flowerpondazes.png").occ(3).at(598, 328).scale(0, 0).form(Shrunk).in("pond_flowers_4", 3).parked(),
    S(5, 5, "5_P_Flowerpondazes.png").at(31, 390).scale(0, 0).form(Shrunk).in("pond_flowers_5", 1).parked(),
    S(5, 5, "5_P_Flowerpondazes.png").occ(2).at(130, 415).scale(0, 0).form(Shrunk).in("pond_flowers_5", 2).parked(),
    S(5, 5, "5_P_Flowerpondazes.png").occ(3).at(139, 356).scale(0, 0).form(Shrunk).in("pond_flowers_5", 3).parked(),
    S(5, 5, "5_P_Flowerpondazes.png").occ(4).at(520, 330).scale(0, 0).form(Shrunk).in("pond_flowers_5", 4).parked(),
    S(5, 5, "5_P_Flowerpondazes.png").occ(5).at(644, 336).scale(0, 0).form(Shrunk).in("pond_flowers_5", 5).parked(),

    // Item 7, bridge: the five shadows, then per option its base, option 2's two strips, its run (reached by
    // index), option 2's vine and its two emitters.
    S(7, 1, "Shadow_Bridge1pondazes.png").at(398, 292).hide().form(Hidden).in("bridge_shadows", 1).parked(),
    S(7, 2, "2_Bridge_Shadowpondazes.png").at(407, 301).hide().form(Hidden).in("bridge_shadows", 2).parked(),
    S(7, 3, "Shadow_Bridge_3pondazes.png").at(407, 292).hide().form(Hidden).in("bridge_shadows", 3).parked(),
    S(7, 4, "Shadow_Bridge_4pondazes.png").at(422, 294).hide().form(Hidden).in("bridge_shadows", 4).parked(),
    S(7, 5, "Shadow_bridge_5pondazes.png").at(385, 319).hide().form(Hidden).in("bridge_shadows", 5).parked(),
    T(7, 1, "Base_Bride_1pondazes.png").at(450.747, 344.168).form(Unwiped).in("bridge_bases", 1),
    S(7, 1, "fense_pipe_Side2pondazes.png").at(349.673, 454.888 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 1).parked(),
    S(7, 1, "Pillar1_Side2pondazes.png").at(158.121, 351.393 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 2).parked(),
    S(7, 1, "Pillar2_Side2pondazes copy.png").at(297.439, 511.917 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 3).parked(),
    S(7, 1, "Pillar3_Side2pondazes copy.png").at(448.383, 577.777 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 4).parked(),
    S(7, 1, "pillar1_Side1pondazes.png").at(302.337, 332.505 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 5).parked(),
    S(7, 1, "pillar2_Side1pondazes.png").at(406.421, 464.497 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 6).parked(),
    S(7, 1, "pillar3_Side1pondazes.png").at(542.879, 534.936 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 7).parked(),
    S(7, 1, "pillar4_Side1pondazes.png").at(701.776, 532.804 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 8).parked(),
    S(7, 1, "pipe_Fense_Side1pondazes.png").at(500.627, 415.178 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_1", 9).parked(),
    E(7, 1, "Dust_longline.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_1_emitters", 1),
    E(7, 1, "Bridge1_Particle.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_1_emitters", 2),
    T(7, 2, "Main_Base_Bridge2pondazes.png").at(450.747, 344.168).form(Unwiped).in("bridge_bases", 2),
    T(7, 2, "2087654bedroozes.png").at(357, 414).turn(-32).form(Unwiped).in("bridge_2_strips", 1),
    T(7, 2, "1087654bedroozes.png").at(473, 376).turn(-32).form(Unwiped).in("bridge_2_strips", 2),
    S(7, 2, "Bridge2_Pillarpondazes.png").at(283, 224 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_2", 1).parked(),
    S(7, 2, "Bridge2_Pillarpondazes.png").occ(2).at(123, 286 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_2", 2).parked(),
    S(7, 2, "Bridge2_Pillarpondazes.png").occ(3).at(629, 603 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_2", 3).parked(),
    S(7, 2, "Bridge2_Pillarpondazes.png").occ(4).at(763, 515 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_2", 4).parked(),
    S(7, 2, "Bridge2_Pillar_Flowerpondazes.png").at(122, 302).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bridge_run_2", 5).parked(),
    S(7, 2, "Bridge2_Pillar_Flowerpondazes.png").occ(2).at(282, 242).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bridge_run_2", 6).parked(),
    S(7, 2, "Bridge2_Pillar_Flowerpondazes.png").occ(3).at(628, 620).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bridge_run_2", 7).parked(),
    S(7, 2, "Bridge2_Pillar_Flowerpondazes.png").occ(4).at(761, 531).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bridge_run_2", 8).parked(),
    S(7, 2, "Extra_Vellspondazes.png").at(506, 402).opacity(0).form(Transparent).in("bridge_2_vine", 1),
    E(7, 2, "Dust_longline.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_2_emitters", 1),
    E(7, 2, "Bridge2_Particle.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_2_emitters", 2),
    T(7, 3, "3_Bridgepondazes.png").at(450.747, 344.168).form(Unwiped).in("bridge_bases", 3),
    S(7, 3, "Rope1pondazes.png").at(282.767, 457.188).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bridge_run_3", 1).parked(),
    S(7, 3, "Rope2pondazes.png").at(408.533, 544.824).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bridge_run_3", 2).parked(),
    S(7, 3, "Side2_Rope_1pondazes.png").at(424.59, 433.983).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bridge_run_3", 3).parked(),
    S(7, 3, "Side2_Rope_2pondazes.png").at(550.44, 507.048).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("bridge_run_3", 4).parked(),
    S(7, 3, "Pillar1_Side_1pondazes.png").at(195.337, 249.214 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 5).parked(),
    S(7, 3, "Pillar2_Side_1pondazes.png").at(276.141, 434.187 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 6).parked(),
    S(7, 3, "Pillar3_Side_1pondazes.png").at(408.085, 502.253 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 7).parked(),
    S(7, 3, "Pillar4_Side_1pondazes.png").at(514.562, 566.477 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 8).parked(),
    S(7, 3, "Pillar1_Side_2pondazes copy.png").at(372.421, 215.907 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 9).parked(),
    S(7, 3, "Pillar2_Side2pondazes.png").at(431.804, 393.01 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 10).parked(),
    S(7, 3, "Pillar3_Side2pondazes.png").at(547.263, 476.487 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 11).parked(),
    S(7, 3, "Pillar4_Side2pondazes.png").at(656.608, 552.16 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_3", 12).parked(),
    E(7, 3, "Dust_longline.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_3_emitters", 1),
    E(7, 3, "Bridge3_Particle.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_3_emitters", 2),
    T(7, 4, "Base_Bridge_4pondazes.png").at(450.747, 344.168).form(Unwiped).in("bridge_bases", 4),
    S(7, 4, "Fense_Side2_Bridge_4pondazes.png").at(380.131, 391.57 - 1000).form(Off_Stage).wait(Down_1000)
        .in("bridge_run_4", 1).parked(),
    S(7, 4, "Fense_Side1_Bridge_4pondazes.png").at(528.684, 353.364 - 1000).form(Off_Stage).wait(Down_1000)
        .in("bridge_run_4", 2).parked(),
    E(7, 4, "Dust_longline.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_4_emitters", 1),
    E(7, 4, "Bridge4_Particle.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_4_emitters", 2),
    T(7, 5, "5_Bridge_Basepondazes.png").at(450.747, 344.168).form(Unwiped).in("bridge_bases", 5),
    S(7, 5, "Side1_Fense_Bridge_5pondazes.png").at(371.328, 391.477 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 1).parked(),
    S(7, 5, "Fense_Side2_Bridge5pondazes.png").at(512.86, 350.505 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 2).parked(),
    S(7, 5, "Side1_Design2_Bridge_5pondazes.png").at(290, 413 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 3).parked(),
    S(7, 5, "Side1_Design_Bridge_5pondazes.png").at(429, 515 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 4).parked(),
    S(7, 5, "Design1_Side2_Bridge5pondazes.png").at(422, 369 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 5).parked(),
    S(7, 5, "Design2_Side2_Bridge5pondazes.png").at(563, 478 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 6).parked(),
    S(7, 5, "Side1_Fense_R1_Bridge_5pondazes.png").at(233, 377 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 7).parked(),
    S(7, 5, "Side1_Fense_R2_Bridge_5pondazes.png").at(323, 533 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 8).parked(),
    S(7, 5, "Side1_Fense_R3_Bridge_5pondazes.png").at(517, 590 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 9).parked(),
    S(7, 5, "Fense_Side2_R1_Bridge5pondazes.png").at(364, 329 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 10).parked(),
    S(7, 5, "Fense_Side2_R2_Bridge5pondazes.png").at(466, 492 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 11).parked(),
    S(7, 5, "Fense_Side2_R3_Bridge5pondazes.png").at(657, 555 + 1000).form(Off_Stage).wait(Up_1000)
        .in("bridge_run_5", 12).parked(),
    E(7, 5, "Dust_longline.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_5_emitters", 1),
    E(7, 5, "Bridge4_Particle.plist").at(518, 182).hide().form(Hidden).wait(Fixed).in("bridge_5_emitters", 2),

    // Item 1, pond plant: each file twice, (1) the left plant and (2) the right one, 585 further right.
    S(1, 1, "P1_Flower_potpondazes.png").at(69 - 1000, 123).form(Off_Stage).wait(Left_1000)
        .in("pond_plant_1", 1).parked(),
    S(1, 1, "P1_Flower_potpondazes.png").occ(2).at(654 + 1000, 123).form(Off_Stage).wait(Right_1000)
        .in("pond_plant_1", 2).parked(),
    S(1, 1, "P1_Flower_Basepondazes.png").at(80.382, 62.01).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_1", 3).parked(),
    S(1, 1, "P1_Flower_Basepondazes.png").occ(2).at(665.382, 62.01).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_1", 4).parked(),
    S(1, 1, "p1_Leaves_2pondazes.png").at(91.866, 195.215).scale(0, 0).form(Shrunk).in("pond_plant_1", 5).parked(),
    S(1, 1, "p1_Leaves_2pondazes.png").occ(2).at(676.866, 195.215).scale(0, 0).form(Shrunk)
        .in("pond_plant_1", 6).parked(),
    S(1, 1, "p1_Leaves_1pondazes.png").at(32.153, 142.392).scale(0, 0).form(Shrunk).in("pond_plant_1", 7).parked(),
    S(1, 1, "p1_Leaves_1pondazes.png").occ(2).at(617.153, 142.392).scale(0, 0).form(Shrunk)
        .in("pond_plant_1", 8).parked(),
    S(1, 1, "p1_Leaves_2_Flowerspondazes.png").at(91.867, 199.808).scale(0, 0).form(Shrunk)
        .in("pond_plant_1", 9).parked(),
    S(1, 1, "p1_Leaves_2_Flowerspondazes.png").occ(2).at(676.867, 199.808).scale(0, 0).form(Shrunk)
        .in("pond_plant_1", 10).parked(),
    S(1, 1, "p1_Leaves_1_Flowerspondazes.png").at(29.856, 140.095).scale(0, 0).form(Shrunk)
        .in("pond_plant_1", 11).parked(),
    S(1, 1, "p1_Leaves_1_Flowerspondazes.png").occ(2).at(614.856, 140.095).scale(0, 0).form(Shrunk)
        .in("pond_plant_1", 12).parked(),
    S(1, 2, "2_plant_Basepondazes.png").at(94.162 - 1000, 52.823).form(Off_Stage).wait(Left_1000)
        .in("pond_plant_2", 1).parked(),
    S(1, 2, "2_plant_Basepondazes.png").occ(2).at(679.162 + 1000, 52.823).form(Off_Stage).wait(Right_1000)
        .in("pond_plant_2", 2).parked(),
    S(1, 2, "2_plant_Treepondazes.png").at(94.162, 78.087).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_2", 3).parked(),
    S(1, 2, "2_plant_Treepondazes.png").occ(2).at(679.162, 78.087).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_2", 4).parked(),
    S(1, 3, "3_Plant_Bsepondazes.png").at(94.162 - 1000, 52.823).form(Off_Stage).wait(Left_1000)
        .in("pond_plant_3", 1).parked(),
    S(1, 3, "3_Plant_Bsepondazes.png").occ(2).at(679.162 + 1000, 52.823).form(Off_Stage).wait(Right_1000)
        .in("pond_plant_3", 2).parked(),
    S(1, 3, "3_Plant_stickpondazes.png").at(87.111, 73.492).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_3", 3).parked(),
    S(1, 3, "3_Plant_stickpondazes.png").occ(2).at(672.111, 73.492).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_3", 4).parked(),
    S(1, 3, "3_Plant_leavespondazes.png").at(91.866, 176.842).scale(0, 0).form(Shrunk).in("pond_plant_3", 5).parked(),
    S(1, 3, "3_Plant_leavespondazes.png").occ(2).at(676.866, 176.842).scale(0, 0).form(Shrunk)
        .in("pond_plant_3", 6).parked(),
    S(1, 4, "4_Plant_Basepondazes.png").at(94.162 - 1000, 52.823).form(Off_Stage).wait(Left_1000)
        .in("pond_plant_4", 1).parked(),
    S(1, 4, "4_Plant_Basepondazes.png").occ(2).at(679.162 + 1000, 52.823).form(Off_Stage).wait(Right_1000)
        .in("pond_plant_4", 2).parked(),
    S(1, 4, "4_Plant_LEavespondazes.png").at(90.471, 64.335).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_4", 3).parked(),
    S(1, 4, "4_Plant_LEavespondazes.png").occ(2).at(675.471, 64.335).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_4", 4).parked(),
    S(1, 4, "4_Plant_Flowerspondazes.png").at(90.471, 118.618).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_4", 5).parked(),
    S(1, 4, "4_Plant_Flowerspondazes.png").occ(2).at(675.471, 118.618).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_4", 6).parked(),
    S(1, 5, "5_Plant_Basepondazes.png").at(94.162 - 1000, 52.823).form(Off_Stage).wait(Left_1000)
        .in("pond_plant_5", 1).parked(),
    S(1, 5, "5_Plant_Basepondazes.png").occ(2).at(679.162 + 1000, 52.823).form(Off_Stage).wait(Right_1000)
        .in("pond_plant_5", 2).parked(),
    S(1, 5, "5_Plant_Flowerspondazes.png").at(92.482, 64.335).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_5", 3).parked(),
    S(1, 5, "5_Plant_Flowerspondazes.png").occ(2).at(677.482, 64.335).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("pond_plant_5", 4).parked(),
};
// Guards the total against a row lost or doubled in the long runs. By item, in table order: 102
// fence + 10 bench + 31 flower + 11 animal + 21 pond flower + 66 bridge + 32 pond plant = 273. The
// fence options have 18, 10, 30, 7 and 37 rows; the bridge has 5 shadows and then 12, 14, 15, 5
// and 15 rows; the plants have 12, 4, 6, 6 and 4. Only the sum is checked. A wrong index, a
// repeated occ() or two swapped rows still compile, although the reveals reach the fence and
// bridge runs by index.
static_assert(std::size(kPieces) == 273);

// Both rows carry 102, the number of fence rows, so they come after the last grass piece of fence
// option 5 and before the first bench shadow. With equal counts the order here decides, so the
// tree top is made before the grass. The number has to follow each fence row added or removed: one
// more metal piece in option 3 makes it 103 in both rows, while a new bench, bridge or plant row
// leaves it alone. The assertion on kPieces does not cover it, because that one looks only at the
// full total.
constexpr Decor_Scenery kScenery[] = {
    {kLocation, "Up_Treepondazes.png", {661.435, 840.574}, 0, 102},  // after the fence
    {kLocation, "Fence_Up_Grasspondazes.png", {66.603, 767.081}, 0, 102},  // after scenery sprite 1
};

}  // namespace

// Gives callers a read-only view of the 273 rows in creation order, without copying them. The
// array is a compile-time constant with static storage, so the span can be kept for the whole run
// and is valid even when asked for while other files' globals are still being set up. The rows of
// all five options of each item are included; picking the chosen option is left to the caller.
std::span<const Decor_Piece> pondPieces() { return kPieces; }
// Returns the two scenery rows in the order they must be made, as a view that lives as long as the
// program. They carry the location but no LEVELNO test, so the caller decides whether to use them.
// Their counts are positions in pondPieces(): the first 102 entries of that span, indexes 0 to
// 101, come before them, and index 102, the first bench shadow, comes after.
std::span<const Decor_Scenery> pondScenery() { return kScenery; }
