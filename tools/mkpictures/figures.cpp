// The characters: a side-on walker for treadmill and the small hero that
// keystroll, herostage and crowdroam walk over the tiles.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint.h"
#include "pictures.h"

namespace {

constexpr Rgb skin{238, 188, 148};
constexpr Rgb hair{104, 62, 30};
constexpr Rgb shirt{206, 52, 40};
constexpr Rgb trousers{52, 84, 176};
constexpr Rgb shoe{92, 52, 28};
constexpr Rgb ink{28, 20, 24};

struct Point {
    double x, y;
};

// The knee of a two-part limb from root to end; for a limb hanging down,
// bend -1 puts the joint ahead (towards +x) and +1 behind.
Point joint(Point root, Point end, double upper, double lower, double bend)
{
    double dx = end.x - root.x, dy = end.y - root.y;
    double d = std::hypot(dx, dy);
    const double reach = upper + lower - 0.01;
    if (d > reach) {
        dx *= reach / d;
        dy *= reach / d;
        d = reach;
    }
    const double along = (upper * upper - lower * lower + d * d) / (2 * d);
    const double across = std::sqrt(std::max(0.0, upper * upper - along * along));
    const double ux = dx / d, uy = dy / d;
    return {root.x + ux * along - uy * across * bend, root.y + uy * along + ux * across * bend};
}

struct Leg {
    Point hip, knee, ankle;
};

// One leg of the walk at phase p: planted and sliding back for the first
// half of the cycle, lifted and swung forward for the second.
Leg walk_leg(Point hip, double p)
{
    constexpr double stride = 12, lift = 7, ground = 88, thigh = 22, shin = 22;
    const double s = std::fmod(p, 2 * std::numbers::pi);
    Point ankle{hip.x + stride * std::cos(s), ground};
    if (s > std::numbers::pi)
        ankle.y -= lift * std::sin(s - std::numbers::pi);
    const Point knee = joint(hip, ankle, thigh, shin, -1);
    // A leg stretched past its reach keeps its length and lifts the foot.
    const double dx = ankle.x - knee.x, dy = ankle.y - knee.y;
    const double len = std::max(1.0, std::hypot(dx, dy));
    const Point end{knee.x + dx * shin / len, knee.y + dy * shin / len};
    return {hip, knee, end};
}

void draw_leg(BITMAP* bmp, const Leg& leg, Rgb cloth, Rgb boot)
{
    thick_line(bmp, leg.hip.x, leg.hip.y, leg.knee.x, leg.knee.y, 10, colour(cloth));
    thick_line(bmp, leg.knee.x, leg.knee.y, leg.ankle.x, leg.ankle.y, 8, colour(cloth));
    // The shoe points forward from the ankle, sole flat.
    const double sx = leg.ankle.x, sy = leg.ankle.y;
    const double shoe_xy[] = {sx - 4, sy - 2, sx + 4, sy - 2, sx + 9, sy + 2, sx + 9, sy + 4, sx - 4, sy + 4};
    fill_polygon(bmp, shoe_xy, 5, colour(boot));
}

void draw_arm(BITMAP* bmp, Point shoulder, double swing, Rgb sleeve, Rgb hand)
{
    constexpr double upper = 15, fore = 14;
    const Point elbow{shoulder.x + upper * std::sin(swing), shoulder.y + upper * std::cos(swing)};
    const double fswing = swing + 0.35 + 0.25 * std::max(0.0, swing);
    const Point wrist{elbow.x + fore * std::sin(fswing), elbow.y + fore * std::cos(fswing)};
    thick_line(bmp, shoulder.x, shoulder.y, elbow.x, elbow.y, 8, colour(sleeve));
    thick_line(bmp, elbow.x, elbow.y, wrist.x, wrist.y, 7, colour(sleeve));
    circlefill(bmp, round_to_int(wrist.x + 1.5 * std::sin(fswing)), round_to_int(wrist.y + 1.5 * std::cos(fswing)), 3,
               colour(hand));
}

// A pixel rectangle, both corners included.
void box(BITMAP* bmp, int x1, int y1, int x2, int y2, Rgb c)
{
    rectfill(bmp, x1, y1, x2, y2, colour(c));
}

void dot(BITMAP* bmp, int x, int y, Rgb c)
{
    putpixel(bmp, x, y, colour(c));
}

// The hero facing the viewer (down) or turned away (up): a big head, a
// tunic with a belt, legs that step in turn. Steps 0 and 2 put one foot
// forward, steps 1 and 3 stand between them.
void hero_front_or_back(BITMAP* b, bool front, int step)
{
    const int bob = (step % 2 == 1) ? 0 : 1;
    // The leg that steps towards the viewer reaches lower on the picture.
    const int lead = step == 0 ? 1 : (step == 2 ? -1 : 0);
    const int left = front ? lead : -lead, right = -left;
    const Rgb far_trousers = shift(trousers, -30);
    box(b, 12, 20 + bob, 15, 27 + left, left < 0 ? far_trousers : trousers);
    box(b, 17, 20 + bob, 20, 27 + right, right < 0 ? far_trousers : trousers);
    box(b, 11, 28 + left, 15, 29 + left, shoe);
    box(b, 17, 28 + right, 21, 29 + right, shoe);
    // Arms swing against the legs.
    const int left_hand = 19 + bob - left, right_hand = 19 + bob - right;
    box(b, 8, 14 + bob, 10, left_hand, shift(shirt, -40));
    box(b, 22, 14 + bob, 24, right_hand, shift(shirt, -40));
    box(b, 8, left_hand + 1, 10, left_hand + 2, skin);
    box(b, 22, right_hand + 1, 24, right_hand + 2, skin);
    // Tunic and belt.
    box(b, 11, 14 + bob, 21, 21 + bob, shirt);
    box(b, 11, 14 + bob, 12, 21 + bob, shift(shirt, -30));
    box(b, 11, 19 + bob, 21, 20 + bob, {70, 40, 20});
    if (front) {
        box(b, 15, 19 + bob, 17, 20 + bob, {240, 200, 60});
        box(b, 14, 14 + bob, 18, 15 + bob, {240, 230, 210});
    } else {
        // A satchel on the back tells it from the front.
        box(b, 13, 15 + bob, 19, 19 + bob, {150, 100, 50});
        box(b, 13, 15 + bob, 19, 15 + bob, {110, 70, 35});
        line(b, 12, 14 + bob, 18, 20 + bob, colour({110, 70, 35}));
    }
    // Head.
    circlefill(b, 16, 7 + bob, 7, colour(hair));
    if (front) {
        ellipsefill(b, 16, 9 + bob, 5, 4, colour(skin));
        box(b, 11, 3 + bob, 21, 5 + bob, hair);
        box(b, 13, 8 + bob, 14, 9 + bob, {255, 255, 255});
        box(b, 18, 8 + bob, 19, 9 + bob, {255, 255, 255});
        dot(b, 14, 9 + bob, {30, 40, 120});
        dot(b, 18, 9 + bob, {30, 40, 120});
        box(b, 15, 12 + bob, 17, 12 + bob, {190, 110, 90});
    } else {
        dot(b, 9, 8 + bob, skin);
        dot(b, 23, 8 + bob, skin);
        box(b, 12, 2 + bob, 15, 3 + bob, shift(hair, 35));
        box(b, 14, 12 + bob, 18, 13 + bob, shift(hair, -20));
    }
}

// The hero walking left, seen from the side. Steps 0 and 2 stride (one
// foot ahead, the other behind), steps 1 and 3 pass with one foot lifted.
void hero_left(BITMAP* b, int step)
{
    const int bob = (step % 2 == 1) ? 0 : 1;
    const Rgb far_cloth = shift(trousers, -35), far_shoe = shift(shoe, -25);
    const bool near_ahead = step == 0 || step == 1;
    if (step % 2 == 0) {
        const Rgb front_leg = near_ahead ? trousers : far_cloth, back_leg = near_ahead ? far_cloth : trousers;
        const Rgb front_shoe = near_ahead ? shoe : far_shoe, back_shoe = near_ahead ? far_shoe : shoe;
        // The far leg first, so the near one covers it.
        if (near_ahead) {
            thick_line(b, 17, 21, 20, 27, 4, colour(back_leg));
            box(b, 19, 28, 22, 29, back_shoe);
            thick_line(b, 15, 21, 12, 27, 4, colour(front_leg));
            box(b, 9, 28, 13, 29, front_shoe);
        } else {
            thick_line(b, 15, 21, 12, 27, 4, colour(front_leg));
            box(b, 9, 28, 13, 29, front_shoe);
            thick_line(b, 17, 21, 20, 27, 4, colour(back_leg));
            box(b, 19, 28, 22, 29, back_shoe);
        }
    } else {
        // Passing: the standing leg straight, the other lifted behind it.
        const Rgb stand = step == 1 ? far_cloth : trousers, lifted = step == 1 ? trousers : far_cloth;
        box(b, 14, 20, 17, 27, stand);
        box(b, 12, 28, 17, 29, step == 1 ? far_shoe : shoe);
        box(b, 16, 20, 19, 25, lifted);
        box(b, 17, 25, 20, 26, lifted);
        box(b, 17, 26, 21, 27, step == 1 ? shoe : far_shoe);
    }
    // Body.
    box(b, 12, 14 + bob, 19, 21 + bob, shirt);
    box(b, 18, 14 + bob, 19, 21 + bob, shift(shirt, -30));
    box(b, 12, 19 + bob, 19, 20 + bob, {70, 40, 20});
    // The near arm swings against the near leg.
    const int hand_dx = step == 0 ? 4 : (step == 2 ? -4 : 0);
    thick_line(b, 16, 15 + bob, 16 + hand_dx, 19 + bob, 3, colour(shift(shirt, -45)));
    box(b, 15 + hand_dx, 20 + bob, 17 + hand_dx, 21 + bob, skin);
    // Head: face to the left, hair over the top and the back.
    circlefill(b, 16, 7 + bob, 7, colour(hair));
    ellipsefill(b, 13, 9 + bob, 4, 4, colour(skin));
    box(b, 9, 3 + bob, 16, 5 + bob, hair);
    box(b, 8, 8 + bob, 9, 10 + bob, skin);
    box(b, 11, 8 + bob, 12, 9 + bob, {255, 255, 255});
    dot(b, 11, 9 + bob, {30, 40, 120});
    dot(b, 10, 12 + bob, {190, 110, 90});
    box(b, 17, 8 + bob, 18, 10 + bob, shift(skin, -20));
}

// The see-through colour of every frame.
int pink()
{
    return makecol(255, 0, 255);
}

} // namespace

BITMAP* paint_walker(int n)
{
    BITMAP* b = create_bitmap(64, 96);
    if (!b)
        return nullptr;
    clear_to_color(b, pink());
    const double p = 2 * std::numbers::pi * n / 10.0;
    const double bob = 2.5 * std::fabs(std::cos(p));
    const Point hip{30, 44 + bob};
    const Point neck{32, hip.y - 25};
    const Point shoulder{31, neck.y + 4};
    const double swing = 0.45 * std::cos(p);

    // Far limbs first, in darker cloth, then the body, then the near limbs.
    draw_arm(b, shoulder, swing, shift(shirt, -70), shift(skin, -40));
    draw_leg(b, walk_leg(hip, p + std::numbers::pi), shift(trousers, -35), shift(shoe, -30));
    const double torso[] = {hip.x - 7, hip.y + 2, hip.x + 7, hip.y + 2, neck.x + 7, neck.y + 2, neck.x - 6, neck.y + 1};
    fill_polygon(b, torso, 4, colour(shirt));
    thick_line(b, hip.x - 7, hip.y - 2, hip.x + 7, hip.y - 2, 3, colour({60, 34, 18}));
    draw_leg(b, walk_leg(hip, p), trousers, shoe);
    draw_arm(b, shoulder, -swing, shift(shirt, -25), skin);

    const Point head{neck.x + 2, neck.y - 9};
    rectfill(b, round_to_int(neck.x - 2), round_to_int(neck.y - 3), round_to_int(neck.x + 3), round_to_int(neck.y + 2),
             colour(shift(skin, -25)));
    circlefill(b, round_to_int(head.x), round_to_int(head.y), 9, colour(skin));
    // Hair over the top and the back of the head.
    circlefill(b, round_to_int(head.x - 2), round_to_int(head.y - 3), 8, colour(hair));
    circlefill(b, round_to_int(head.x + 3), round_to_int(head.y + 1), 6, colour(skin));
    const int ex = round_to_int(head.x + 5), ey = round_to_int(head.y - 1);
    rectfill(b, ex - 1, ey - 1, ex + 1, ey + 1, colour({255, 255, 255}));
    rectfill(b, ex, ey - 1, ex + 1, ey + 1, colour({40, 40, 110}));
    rectfill(b, round_to_int(head.x + 9), round_to_int(head.y + 1), round_to_int(head.x + 10), round_to_int(head.y + 2),
             colour(skin));
    line(b, ex - 1, ey + 5, ex + 2, ey + 5, colour({170, 90, 80}));
    circlefill(b, round_to_int(head.x - 3), round_to_int(head.y + 1), 2, colour(shift(skin, -30)));

    outline_figure(b, pink(), colour(ink));
    return b;
}

BITMAP* paint_hero(int dir, int step)
{
    BITMAP* b = create_bitmap(32, 32);
    if (!b)
        return nullptr;
    clear_to_color(b, pink());
    if (dir == 0 || dir == 1) {
        hero_front_or_back(b, dir == 0, step);
    } else {
        // Walking right is walking left in a mirror.
        BITMAP* left = create_bitmap(32, 32);
        if (!left) {
            destroy_bitmap(b);
            return nullptr;
        }
        clear_to_color(left, pink());
        hero_left(left, step);
        if (dir == 2)
            blit(left, b, 0, 0, 0, 0, 32, 32);
        else
            draw_sprite_h_flip(b, left, 0, 0);
        destroy_bitmap(left);
    }
    outline_figure(b, pink(), colour(ink));
    return b;
}
