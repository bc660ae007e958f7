// What a scene object shows: a small value naming a picture that the drawing
// layer knows how to paint. The game only chooses among these; it never draws.
#pragma once

namespace platform {

enum class SpriteKind {
  None,        // nothing is drawn (an empty object, or one that only groups others)
  CardFace,    // a = deck 0..3, b = card index 0..51 (suit S,H,C,D × rank 2..14, see CardIndex)
  CardBack,    // a = back 0..3: the face-down deck picture
  Background,  // a = table background 0..3
  Arrow,       // the pointer at a trick's winner; unrotated it points down, toward seat 1
  Face,        // a = model 1..9, b = Expression: an opponent's face
  AvatarFrame, // the frame behind an opponent's face
  HomeArt,     // a = 0 landscape, 1 portrait: the home screen's picture with the title
  Backdrop,    // a = 0 the menu and game-over backdrop, 1 the credits backdrop
  Highlight,   // a = 0 the card the keyboard has chosen, 1 the card a hint suggests: a ring around a card
};

// The six expressions of a face model.
enum class Expression { Neutral = 0, Thinking = 1, Smile = 2, Unhappy = 3, Crying = 4, Touched = 5 };

struct Sprite {
  SpriteKind kind = SpriteKind::None;
  int a = 0;
  int b = 0;

  static Sprite Card(int deck, int card_index) { return {SpriteKind::CardFace, deck, card_index}; }
  static Sprite Back(int k) { return {SpriteKind::CardBack, k, 0}; }
  static Sprite Table(int k) { return {SpriteKind::Background, k, 0}; }
  static Sprite FaceOf(int model, Expression e) { return {SpriteKind::Face, model, static_cast<int>(e)}; }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Size in world units of a sprite drawn at scale (1, 1). A card at scale 1 is
// tall and narrow; the scene scales it to a card's shape (see the table scene).
struct SpriteSize {
  float w = 0;
  float h = 0;
};
SpriteSize NaturalSize(const Sprite& sprite);

// Index of a card picture: suits in the order S, H, C, D, ranks 2..14 ascending.
// Returns -1 for anything that is not a card code.
int CardIndex(const char* code);

}  // namespace platform
