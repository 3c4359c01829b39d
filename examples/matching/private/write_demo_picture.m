function write_demo_picture (file, problem, matching, truth, opts)
  % write_demo_picture (FILE, PROBLEM, MATCHING, TRUTH, OPTS)
  % Writes the demo's picture as a PNG, drawn on an invisible figure (so it
  % works without a display). Top: the two graphs with every match, green
  % when correct, red when wrong (plot_matching). Bottom left: the affinity
  % matrix |W|, summed over blocks of candidates, on a log scale. Bottom
  % right: the scaled relaxed solution with graph 2's nodes in the order of
  % their true partners, so the true matching is the diagonal. Both
  % matrices go through palette2rgb.
  state = warning ('off', 'Octave:gnuplot-graphics');
  restore = onCleanup (@() warning (state));
  width = 1000;
  height = 1060;
  h = figure ('visible', 'off', 'position', [0 0 width height]);
  top = axes ('parent', h, 'position', [0.03 0.5 0.94 0.46]);
  refined = matching_accuracy (matching, truth);
  relaxed = matching_accuracy (matching.initial_assignment, truth);
  plot_matching (problem, matching, truth, 'axes', top, 'title', ...
                 sprintf (['%d inliers and %d outliers a graph, noise %g, rotation %g degrees, scale %g: ' ...
                           '%.1f%% of the inliers matched after ICM (%.1f%% before)'], ...
                          sum (truth > 0), sum (truth == 0), opts.noise, round (opts.rotation * 180 / pi), ...
                          opts.scale, 100 * refined, 100 * relaxed));
  map = heat_map ();
  [blocks, side] = affinity_blocks (problem.W, 250);
  n12 = problem.n12;
  left = axes ('parent', h, 'position', [0.07 0.08 0.38 0.34]);
  image ([1 n12], [1 n12], palette2rgb (blocks, map), 'parent', left);
  axis (left, 'image');
  title (left, sprintf ('affinity |W| of the %d candidates, summed over %d x %d blocks', n12, side, side));
  xlabel (left, 'candidate (graph-1 node fastest)');
  note (left, 'log scale: white none, pale yellow 1e-4 of the largest block, dark red the largest');
  ylabel (left, 'candidate');
  right = axes ('parent', h, 'position', [0.57 0.08 0.38 0.34]);
  [n1, n2] = size (matching.soft);
  image ([1 n2], [1 n1], palette2rgb (solution_image (matching.soft, truth), map), 'parent', right);
  axis (right, 'image');
  title (right, 'scaled relaxed solution, graph 2 in the true order');
  xlabel (right, 'graph-2 node (true partners first)');
  note (right, 'white 0, dark red the largest; the true matching is the diagonal');
  ylabel (right, 'graph-1 node');
  folder = fileparts (file);
  if (~isempty (folder) && ~exist (folder, 'dir'))
    mkdir (folder);
  end
  set (h, 'paperunits', 'inches', 'paperposition', [0 0 width height] / 96);
  print (h, file, '-dpng', '-r96');
  close (h);
end

function note (ax, text_)
  % a line of explanation below the axes' label
  text (0.5, -0.16, text_, 'parent', ax, 'units', 'normalized', 'horizontalalignment', 'center');
end

function [X, side] = affinity_blocks (W, most)
  % The symmetric |W| summed over blocks of SIDE x SIDE candidates (at most
  % MOST blocks a side), as palette indices: 1 (white) for an empty block,
  % else 2..256 over four decades below the largest block.
  n = size (W, 1);
  nb = max (1, min (most, n));
  side = ceil (n / nb);
  nb = ceil (n / side);
  bins = ceil ((1:n).' / side);
  [i, j, v] = find (W);
  M = accumarray ([bins([i; j]) bins([j; i])], abs ([v; v]), [nb nb]);
  X = ones (nb);
  pos = M > 0;
  if (any (pos(:)))
    X(pos) = 2 + round (254 * max (0, 1 + log10 (M(pos) / max (M(:))) / 4));
  end
end

function X = solution_image (S, truth)
  % S with the graph-2 columns of the true partners first, in the order of
  % graph 1's inliers, as palette indices (white 0 up to dark red max)
  inliers = truth(truth > 0);
  order = [inliers; setdiff((1:size (S, 2)).', inliers)];
  S = S(:, order);
  X = ones (size (S));
  if (max (S(:)) > 0)
    X = 1 + round (255 * S / max (S(:)));
  end
end

function map = heat_map ()
  % 256 colours: white for zero, then pale yellow through orange to dark red
  anchors = [1 0.95 0.78; 1 0.6 0.1; 0.8 0.1 0.05; 0.3 0 0];
  map = [1 1 1; interp1(linspace (0, 1, 4), anchors, linspace (0, 1, 255))];
end
