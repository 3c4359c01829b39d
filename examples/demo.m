% A short tour of the built modules. Run from the repository root after
% building, with build/mex on the path.

% A symmetric matrix stored as its lower triangle, times a vector.
S = sparse ([4 1 0; 1 3 2; 0 2 5]);
L = tril (S);
x = [1; 2; 3];
y = mex_symmetric_lower_product (x, L);
printf ('mex_symmetric_lower_product: S*x = [%s], Octave S*x = [%s]\n', ...
        num2str (y.'), num2str ((S*x).'));

% The cheapest one-to-one assignment of rows to columns.
C = [4 1 3; 2 0 5; 3 2 2];
[assignment, cost] = mex_optimal_assignment (C);
printf ('mex_optimal_assignment: rows -> columns [%s], cost %g\n', num2str (assignment.'), cost);
