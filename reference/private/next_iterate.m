function [x, objective, iterations, done] = next_iterate (x, x_new, y, objective, iterations, tol)
  % Moves to x_new, whose product W*x_new is y: counts the iteration,
  % records its score x_new'*y, and tells whether the move was at most
  % tol*norm(x_new).
  iterations = iterations + 1;
  objective(iterations) = x_new' * y;
  done = vector_norm (x_new - x) <= tol * vector_norm (x_new);
  x = x_new;
end
