function h = plot_matching (problem, result, truth, varargin)
  % plot_matching  Draw two graphs side by side with the matches between them.
  %   plot_matching(problem, result)
  %   plot_matching(problem, result, truth)
  %   plot_matching(problem, result, truth, 'file', 'matching.png', ...)
  %   h = plot_matching(...)
  %
  %   Draws graph 1 on the left and graph 2 on the right, each scaled into
  %   a square of its own (apart, never overlapping), their edges, and a
  %   line for every match: green when it is the true match, red when it is
  %   not, dashed orange for a node without a true partner; one colour
  %   without truth. Nodes of graph 1 are blue circles, of graph 2 purple squares,
  %   nodes without a true partner orange. The title names the method and
  %   the accuracy (matching_accuracy); a legend names every kind drawn.
  %   With 'file' the picture is drawn on an invisible figure and written as
  %   a PNG, so it works without a display (octave-cli); else it is drawn in
  %   the current axes.
  %
  %   Inputs:
  %     problem  a problem of matching_problem whose graphs have points
  %              (graph_from_points, or graph_from_adjacency with P).
  %     result   a result of match_graphs, or an assignment (n1 x 1, 0 for
  %              none) or an n1 x n2 logical matching.
  %     truth    the true matching in the same forms, or [] for none.
  %   Options (name/value pairs):
  %     'file'   PNG file to write ('' or absent: none).
  %     'title'  the title (default: the method and the accuracy).
  %     'ydir'   'normal' (default, y up) or 'reverse' (y down, as image
  %              coordinates).
  %     'size'   [width height] of the PNG in pixels (default [960 540]).
  %     'axes'   the axes to draw into (default: the current axes, or the
  %              invisible figure's with 'file').
  %
  %   Outputs:
  %     h   the axes drawn into (when requested).
  %
  %   Errors (identifier graph_matching:matching:badInput or :badOption):
  %   a problem, result or truth of another form (see match_graphs and
  %   matching_accuracy), graphs without points, an unknown option, a file
  %   that cannot be written.
  %
  %   Example:
  %     P = [0 0; 1 0; 0 1; 1 1; 0.5 0.4];
  %     G1 = graph_from_points(P, 'delaunay');
  %     G2 = graph_from_points(P([2 1 3 4 5], :), 'delaunay');
  %     problem = matching_problem(G1, G2, 'sigma', 0.1);
  %     result = match_graphs(problem, 'rrwm');
  %     file = [tempname() '.png'];
  %     plot_matching(problem, result, [2; 1; 3; 4; 5], 'file', file);
  %     size(imread(file))        % [540 960 3]
  %     delete(file);
  %
  %   MATLAB: the same graphics calls; untested there.
  %
  %   See also match_graphs, matching_accuracy, print.

  me = 'plot_matching';
  if (nargin < 2)
    bad_input (me, 'the calling form is plot_matching(problem, result, truth, ...)');
  end
  problem = check_problem (me, problem);
  if (nargin < 3)
    truth = [];
  end
  opts = name_value_options (me, varargin, struct ('file', '', 'title', [], 'ydir', 'normal', ...
                                                    'size', [960 540], 'axes', []));
  for g = {'G1', 'G2'}
    if (~(isfield (problem, g{1}) && isstruct (problem.(g{1})) && isfield (problem.(g{1}), 'points') ...
          && ~isempty (problem.(g{1}).points)))
      bad_input (me, 'problem.%s must be a graph with points (graph_from_points, or graph_from_adjacency(A, P))', g{1});
    end
  end
  [n1, n2] = deal (problem.n1, problem.n2);
  assignment = assignment_of (me, 'result', result, n1, n2);
  has_truth = ~(isnumeric (truth) && isempty (truth));
  if (has_truth)
    truth = assignment_of (me, 'truth', truth, n1, n2);
  end
  if (~(ischar (opts.file) && size (opts.file, 1) <= 1))
    bad_option (me, 'option ''file'' must be the name of a PNG file; got %s', describe (opts.file));
  end
  opts.ydir = choose (me, 'option ''ydir''', opts.ydir, {'normal', 'reverse'});
  if (~(isnumeric (opts.size) && numel (opts.size) == 2 && all (opts.size >= 100) && all (isfinite (opts.size))))
    bad_option (me, 'option ''size'' must be [width height] in pixels, each at least 100; got %s', describe (opts.size));
  end
  text = opts.title;
  if (isempty (text))
    text = default_title (result, assignment, truth, has_truth);
  end

  figure_handle = [];
  if (~isempty (opts.file))
    state = warning ('off', 'Octave:gnuplot-graphics');
    restore = onCleanup (@() warning (state));
    figure_handle = figure ('visible', 'off', 'position', [0 0 opts.size(:).']);
    ax = axes ('parent', figure_handle);
  elseif (~isempty (opts.axes))
    ax = opts.axes;
  else
    ax = gca ();
  end
  draw (ax, problem, assignment, truth, has_truth, opts.ydir);
  title (ax, text);
  if (~isempty (figure_handle))
    folder = fileparts (opts.file);
    if (~isempty (folder) && ~exist (folder, 'dir'))
      mkdir (folder);
    end
    set (figure_handle, 'paperunits', 'inches', 'paperposition', [0 0 opts.size(:).' / 96]);
    print (figure_handle, opts.file, '-dpng', '-r96');
    close (figure_handle);
    if (~exist (opts.file, 'file'))
      bad_input (me, 'could not write the file %s', opts.file);
    end
  end
  if (nargout > 0)
    h = ax;
  end
end

function text = default_title (result, assignment, truth, has_truth)
  method = 'matching';
  if (isstruct (result) && isfield (result, 'method'))
    method = result.method;
    if (isfield (result, 'refined') && result.refined)
      method = [method ' + ICM'];
    end
  end
  if (has_truth)
    inliers = truth > 0;
    right = sum (assignment(inliers) == truth(inliers));
    text = sprintf ('%s: %d of %d nodes with a true partner matched to it (%.1f%%)', method, right, ...
                    sum (inliers), 100 * right / max (1, sum (inliers)));
  else
    text = sprintf ('%s: %d matches', method, sum (assignment > 0));
  end
end

function draw (ax, problem, assignment, truth, has_truth, ydir)
  % graph 1 in the square [0, 1] x [0, 1], graph 2 in [1.4, 2.4] x [0, 1]
  up = strcmp (ydir, 'normal');
  Q1 = into_square (problem.G1.points, 0, up);
  Q2 = into_square (problem.G2.points, 1.4, up);
  [n1, n2] = deal (problem.n1, problem.n2);
  held = ishold (ax);
  hold (ax, 'on');
  handles = [];
  labels = {};
  grey = [0.72 0.72 0.72];
  [x, y] = segments (Q1, Q1, find_edges (problem.G1.adjacency));
  [x2, y2] = segments (Q2, Q2, find_edges (problem.G2.adjacency));
  handles(end+1) = plot (ax, [x x2], [y y2], '-', 'color', grey, 'linewidth', 0.75);
  labels{end+1} = 'edges';
  a = find (assignment > 0);
  b = assignment(a);
  if (has_truth)
    kinds = {truth(a) > 0 & b == truth(a), truth(a) > 0 & b ~= truth(a), truth(a) == 0};
    colours = {[0 0.6 0.25], [0.85 0.1 0.1], [0.95 0.6 0.2]};
    styles = {'-', '-', '--'};
    names = {'correct match', 'wrong match', 'match of a node without a true partner'};
  else
    kinds = {true(size (a))};
    colours = {[0 0.45 0.7]};
    styles = {'-'};
    names = {'match'};
  end
  for k = 1:numel (kinds)
    pick = kinds{k};
    if (any (pick))
      [x, y] = segments (Q1, Q2, [a(pick) b(pick)]);
      handles(end+1) = plot (ax, x, y, styles{k}, 'color', colours{k}, 'linewidth', 1.25);
      labels{end+1} = sprintf ('%s (%d)', names{k}, sum (pick));
    end
  end
  blue = [0.12 0.3 0.7];
  purple = [0.5 0.2 0.6];
  orange = [0.95 0.55 0];
  partner1 = true (n1, 1);
  partner2 = true (n2, 1);
  if (has_truth)
    partner1 = truth > 0;
    partner2 = false (n2, 1);
    partner2(truth(partner1)) = true;
  end
  handles(end+1) = plot (ax, Q1(partner1,1), Q1(partner1,2), 'o', 'color', blue, ...
                         'markerfacecolor', blue, 'markersize', 5);
  labels{end+1} = sprintf ('graph 1 (%d nodes)', n1);
  handles(end+1) = plot (ax, Q2(partner2,1), Q2(partner2,2), 's', 'color', purple, ...
                         'markerfacecolor', purple, 'markersize', 5);
  labels{end+1} = sprintf ('graph 2 (%d nodes)', n2);
  if (~all (partner1) || ~all (partner2))
    handles(end+1) = plot (ax, [Q1(~partner1,1); Q2(~partner2,1)], [Q1(~partner1,2); Q2(~partner2,2)], ...
                           'd', 'color', orange, 'markerfacecolor', orange, 'markersize', 5);
    labels{end+1} = sprintf ('nodes without a true partner (%d + %d)', sum (~partner1), sum (~partner2));
  end
  if (~held)
    hold (ax, 'off');
  end
  text (0.5, 1.06, 'graph 1', 'parent', ax, 'horizontalalignment', 'center');
  text (1.9, 1.06, 'graph 2', 'parent', ax, 'horizontalalignment', 'center');
  set (ax, 'xlim', [-0.05 2.45], 'ylim', [-0.05 1.12], 'dataaspectratio', [1 1 1], ...
       'xtick', [], 'ytick', [], 'box', 'on');
  legend (ax, handles, labels, 'location', 'southoutside', 'orientation', 'horizontal');
end

function Q = into_square (P, offset, up)
  % the first two coordinates of P scaled into a unit square at x = OFFSET,
  % the same scale on both axes, centred
  P = P(:, 1:min (2, size (P, 2)));
  if (size (P, 2) == 1)
    P = [P zeros(size (P))];
  end
  lo = min (P, [], 1);
  extent = max (P, [], 1) - lo;
  s = 1 / max ([extent eps]);
  pad = (1 - s * extent) / 2;
  Q = [offset + pad(1) + s * (P(:,1) - lo(1)), pad(2) + s * (P(:,2) - lo(2))];
  if (~up)
    Q(:,2) = 1 - Q(:,2);
  end
end

function E = find_edges (A)
  [i, j] = find (triu (A));
  E = [i j];
end

function [x, y] = segments (Qa, Qb, pairs)
  % one polyline of NaN-separated segments Qa(pairs(:,1)) -> Qb(pairs(:,2))
  m = size (pairs, 1);
  x = [Qa(pairs(:,1),1), Qb(pairs(:,2),1), NaN(m, 1)].';
  y = [Qa(pairs(:,1),2), Qb(pairs(:,2),2), NaN(m, 1)].';
  x = x(:).';
  y = y(:).';
  if (m == 0)
    x = NaN;
    y = NaN;
  end
end
