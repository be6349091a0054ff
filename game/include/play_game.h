// The game as a program plays it: the console prepared (text cursor hidden, a window of 47 by 30,
// the title), the start menu, then the game to its end. Whatever shows the console is the
// program's choice, made before.
#ifndef PLAY_GAME_H
#define PLAY_GAME_H

class Game;

namespace quelmora {

// Prepares the console as the game needs it.
void prepareConsole();

// Prepares the console and plays one game on `game`, which a program around the game may look at
// meanwhile; the program's exit code, always 0.
int playGame(Game& game);
// The same on a game of its own.
int playGame();

}  // namespace quelmora

#endif  // PLAY_GAME_H
