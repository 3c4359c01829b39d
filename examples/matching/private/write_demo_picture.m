function write_demo_picture (file, problem, A, S, assignment)
  % write_demo_picture (FILE, PROBLEM, A, S, ASSIGNMENT)
  % Writes the demo's picture as a PNG, drawn into an image array (no
  % figure, so it works without a display). Top: graph 1 (left) and
  % graph 2 (right) with their k-NN edges in grey, inliers blue, outliers
  % orange, and each inlier's match, green when correct, red when wrong.
  % Bottom left: the affinity matrix |W| (log scale, summed over blocks of
  % candidates). Bottom right: the scaled relaxed solution S
  % with graph 2's nodes in the order of their true partners, so the true
  % matching is the diagonal. Both matrices go through palette2rgb.
  side = 400;
  gap = 12;
  top = points_panel (problem, A, assignment, side, gap);
  bottom = [affinity_panel(A.W, side), blank(side, gap), solution_panel(S, problem.truth, side)];
  img = [top; blank(gap, columns (top)); bottom];
  folder = fileparts (file);
  if (! isempty (folder) && ! exist (folder, 'dir'))
    mkdir (folder);
  end
  imwrite (img, file);
end

function img = blank (h, w)
  img = 255 * ones (h, w, 3, 'uint8');
end

function img = points_panel (problem, A, assignment, side, gap)
  img = blank (side, 2 * side + gap);
  [x1, y1] = to_pixels (problem.P1, 0, side);
  [x2, y2] = to_pixels (problem.P2, side + gap, side);
  grey = [205 205 205];
  [i, j] = find (triu (A.G1));
  img = draw_lines (img, x1(i), y1(i), x1(j), y1(j), grey);
  [i, j] = find (triu (A.G2));
  img = draw_lines (img, x2(i), y2(i), x2(j), y2(j), grey);
  truth = problem.truth;
  a = find (truth > 0);
  b = assignment(a);
  good = b == truth(a);
  img = draw_lines (img, x1(a(good)), y1(a(good)), x2(b(good)), y2(b(good)), [0 150 60]);
  img = draw_lines (img, x1(a(!good)), y1(a(!good)), x2(b(!good)), y2(b(!good)), [220 30 30]);
  inlier2 = false (rows (problem.P2), 1);
  inlier2(truth(a)) = true;
  blue = [30 70 170];
  orange = [240 140 0];
  img = draw_dots (img, x1(truth > 0), y1(truth > 0), blue);
  img = draw_dots (img, x1(truth == 0), y1(truth == 0), orange);
  img = draw_dots (img, x2(inlier2), y2(inlier2), blue);
  img = draw_dots (img, x2(!inlier2), y2(!inlier2), orange);
end

function [x, y] = to_pixels (P, offset, side)
  % Points into a side x side square at column OFFSET, same scale on both
  % axes, y pointing up.
  margin = 16;
  lo = min (P, [], 1);
  extent = max (P, [], 1) - lo;
  s = (side - 2 * margin) / max (extent);
  pad = (side - 2 * margin - s * extent) / 2;
  x = offset + margin + pad(1) + s * (P(:,1) - lo(1));
  y = side - margin - pad(2) - s * (P(:,2) - lo(2));
end

function img = draw_lines (img, x0, y0, x1, y1, colour)
  for k = 1:numel (x0)
    n = ceil (max (abs (x1(k) - x0(k)), abs (y1(k) - y0(k)))) + 1;
    t = linspace (0, 1, n);
    img = paint (img, y0(k) + t * (y1(k) - y0(k)), x0(k) + t * (x1(k) - x0(k)), colour);
  end
end

function img = draw_dots (img, x, y, colour)
  [dx, dy] = meshgrid (-3:3);
  round_ = dx.^2 + dy.^2 <= 10;
  img = paint (img, y(:) + dy(round_).', x(:) + dx(round_).', colour);
end

function img = paint (img, r, c, colour)
  [h, w, ~] = size (img);
  r = round (r(:));
  c = round (c(:));
  inside = r >= 1 & r <= h & c >= 1 & c <= w;
  idx = sub2ind ([h w], r(inside), c(inside));
  for p = 1:3
    img(idx + (p - 1) * h * w) = colour(p);
  end
end

function img = affinity_panel (W, side)
  % The symmetric |W| summed over at most side x side blocks of candidates,
  % on a log scale over four decades below the largest block.
  n = rows (W);
  nb = max (1, min (side, n));
  bins = ceil ((1:n).' * nb / n);
  [i, j, v] = find (W);
  M = accumarray ([bins([i; j]) bins([j; i])], abs ([v; v]), [nb nb]);
  X = ones (nb);
  pos = M > 0;
  if (any (pos(:)))
    X(pos) = 2 + round (254 * max (0, 1 + log10 (M(pos) / max (M(:))) / 4));
  end
  img = upscaled (palette2rgb (X, heat_map ()), side);
end

function img = solution_panel (S, truth, side)
  inliers = truth(truth > 0);
  order = [inliers; setdiff((1:columns (S)).', inliers)];
  S = S(:, order);
  X = ones (size (S));
  if (max (S(:)) > 0)
    X = 1 + round (255 * S / max (S(:)));
  end
  img = upscaled (palette2rgb (X, heat_map ()), side);
end

function img = upscaled (img, side)
  % nearest-neighbour resize to side x side
  rr = ceil ((1:side) * rows (img) / side);
  cc = ceil ((1:side) * columns (img) / side);
  img = img(rr, cc, :);
end

function map = heat_map ()
  % 256 colours: white for zero, then pale yellow through orange to dark red
  anchors = [1 0.95 0.78; 1 0.6 0.1; 0.8 0.1 0.05; 0.3 0 0];
  map = [1 1 1; interp1(linspace (0, 1, 4), anchors, linspace (0, 1, 255))];
end
